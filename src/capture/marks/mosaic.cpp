// SPDX-License-Identifier: MIT
#include "capture/marks/mosaic.h"

#include <algorithm>
#include <cstdint>

namespace morrowlin {

std::vector<MosaicBlock> MosaicBlocks(const PixelView& frozen, const PixelRect& area, int block) {
  std::vector<MosaicBlock> blocks;
  // A block size of zero or less, or a view with no pixels, gives no blocks.
  if (block <= 0 || frozen.bits == nullptr) return blocks;
  const PixelRect& f = frozen.area;
  const int left = std::max(area.x, f.x);
  const int top = std::max(area.y, f.y);
  const int right = std::min(area.x + area.w, f.x + f.w);
  const int bottom = std::min(area.y + area.h, f.y + f.h);
  // The area and the picture do not overlap, so there is nothing to average.
  if (left >= right || top >= bottom) return blocks;
  // The grid starts at the area's corner, so that a mosaic moved with its
  // blocks looks the same wherever the picture is cut.
  for (int by = area.y; by < bottom; by += block) {
    // Blocks that lie wholly outside the clipped range are skipped below. For area.x = -5, f.x = 0
    // and block = 4, bx = -5 gives x0 = 0 and x1 = -1 and is skipped, while bx = -1 gives a block
    // 3 pixels wide from x = 0.
    for (int bx = area.x; bx < right; bx += block) {
      const int x0 = std::max(bx, left);
      const int y0 = std::max(by, top);
      const int x1 = std::min(bx + block, right);
      const int y1 = std::min(by + block, bottom);
      if (x0 >= x1 || y0 >= y1) continue;
      std::uint64_t red = 0;
      std::uint64_t green = 0;
      std::uint64_t blue = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const Colour c = PixelAt(frozen, Point{x, y});
          red += c.red;
          green += c.green;
          blue += c.blue;
        }
      }
      const std::uint64_t count =
          static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
      const auto mean = [count](std::uint64_t sum) {
        // Rounds half up, so a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3. The count is at least
        // 1 because x0 < x1 and y0 < y1.
        return static_cast<std::uint8_t>((sum + count / 2) / count);
      };
      blocks.push_back(MosaicBlock{PixelRect{x0, y0, x1 - x0, y1 - y0},
                                   Colour{mean(red), mean(green), mean(blue)}});
    }
  }
  return blocks;
}

}  // namespace morrowlin
