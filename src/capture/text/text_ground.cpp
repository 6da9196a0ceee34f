// SPDX-License-Identifier: MIT
#include "capture/text/text_ground.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "core/bitmap_rows.h"
#include "core/geometry.h"
#include "core/text_picture.h"

namespace morrowlin {
namespace {

// The code takes each pixel of the stored rows to be three bytes, and the painting below writes
// the chosen grey level into all three.
constexpr std::int32_t kBytesPerPixel = 3;
constexpr int kGreyLevels = 256;
constexpr std::uint8_t kWhite = 255;

}  // namespace

// A mask records which pixels the parts cover. The grey levels of every pixel outside the mask are
// counted, and the parts' bytes in `bitmapFile` are then overwritten with the level counted most
// often.
void PaintAsGround(Picture& picture, const std::vector<PixelRect>& parts) {
  const std::optional<BitmapRows> rows = ReadBitmapRows(picture.bitmapFile);
  // An unreadable or empty picture is left as it is. So is one whose row stride would not fit the
  // 32-bit stride that ToGrey is given.
  if (!rows || rows->width <= 0 || rows->height <= 0 ||
      rows->stride > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return;
  }
  const PixelRect whole{0, 0, rows->width, rows->height};
  std::vector<PixelRect> inside;
  for (const PixelRect& part : parts) {
    // A part that misses the picture yields no intersection and is dropped. If every part misses,
    // nothing is painted.
    if (const auto cut = Intersection(part, whole)) inside.push_back(*cut);
  }
  if (inside.empty()) return;

  const auto width = static_cast<std::size_t>(rows->width);
  const auto height = static_cast<std::size_t>(rows->height);
  // The mask is top-down, indexed y * width + x. Parts that overlap just mark the same pixels
  // twice.
  std::vector<bool> painted(width * height, false);
  for (const PixelRect& part : inside) {
    for (std::int32_t y = part.y; y < part.y + part.h; ++y) {
      const auto first =
          painted.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width +
                                                        static_cast<std::size_t>(part.x));
      std::fill(first, first + part.w, true);
    }
  }

  // The stored rows run bottom-up; the grey picture follows them.
  const GreyPicture grey = ToGrey({.pixels = rows->stored,
                                   .width = rows->width,
                                   .height = rows->height,
                                   .stride = static_cast<std::int32_t>(rows->stride),
                                   .bytesPerPixel = kBytesPerPixel});
  std::array<std::size_t, kGreyLevels> counts{};
  std::size_t shown = 0;
  for (std::size_t stored = 0; stored < height; ++stored) {
    // Stored row 0 is the bottom row, so with a height of 4, stored row 0 is mask row 3 and stored
    // row 3 is mask row 0.
    const std::size_t y = height - 1 - stored;
    for (std::size_t x = 0; x < width; ++x) {
      if (painted[y * width + x]) continue;
      ++counts[grey.levels[stored * width + x]];
      ++shown;
    }
  }
  // On a tie, max_element returns the first maximum, so the lower (darker) level wins. For
  // example, 10 pixels at level 0 and 10 at level 255 give 0.
  const auto ground = shown == 0
                          ? kWhite
                          : static_cast<std::uint8_t>(
                                std::max_element(counts.begin(), counts.end()) - counts.begin());

  // This is the offset of the pixel data inside the file, so the writes below change `bitmapFile`
  // itself.
  const std::size_t storedAt = static_cast<std::size_t>(rows->stored - picture.bitmapFile.data());
  for (const PixelRect& part : inside) {
    for (std::int32_t y = part.y; y < part.y + part.h; ++y) {
      // Top-down row y is stored at height - 1 - y. With a height of 100, row 0 lies 99 strides
      // past `storedAt`.
      const std::size_t row = storedAt + (height - 1 - static_cast<std::size_t>(y)) * rows->stride;
      std::memset(
          picture.bitmapFile.data() + row + static_cast<std::size_t>(part.x) * kBytesPerPixel,
          ground, static_cast<std::size_t>(part.w) * kBytesPerPixel);
    }
  }
}

}  // namespace morrowlin
