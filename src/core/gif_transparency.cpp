// SPDX-License-Identifier: MIT
#include "core/gif_transparency.h"

#include <algorithm>

namespace morrowlin {

bool MarkTransparent(const std::uint32_t* current, const std::uint32_t* previous,
                     std::size_t rowPixels, const PixelRect& rect,
                     std::vector<std::uint8_t>& mask) {
  const auto width = static_cast<std::size_t>(rect.w);
  const auto height = static_cast<std::size_t>(rect.h);
  // Capping at the width lets a narrow rect qualify when a whole row is unchanged.
  const auto shortest = static_cast<std::size_t>(std::min(rect.w, kGifShortestTransparentRun));
  mask.assign(width * height, 0);
  bool any = false;
  for (std::size_t y = 0; y < height; ++y) {
    const std::size_t at =
        (static_cast<std::size_t>(rect.y) + y) * rowPixels + static_cast<std::size_t>(rect.x);
    const std::uint32_t* now = current + at;
    const std::uint32_t* before = previous + at;
    std::uint8_t* marks = mask.data() + y * width;
    for (std::size_t x = 0; x < width;) {
      if (now[x] != before[x]) {
        ++x;
        continue;
      }
      // Example: in a 20-wide row, unchanged pixels 3..12 (a run of 10) are marked, while a run of
      // 5 is left as colours; the mask starts all zero.
      std::size_t end = x + 1;
      while (end < width && now[end] == before[end]) ++end;
      if (end - x >= shortest) {
        std::fill(marks + x, marks + end, std::uint8_t{1});
        any = true;
      }
      x = end;
    }
  }
  return any;
}

}  // namespace morrowlin
