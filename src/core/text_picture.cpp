// SPDX-License-Identifier: MIT
#include "core/text_picture.h"

#include <cstddef>
#include <cstdint>

namespace morrowlin {

// The checks run in order and each relies on the ones before it: stride is compared only once
// width is positive and bounded.
std::string_view TextPictureFault(const TextPictureLayout& layout) {
  if (layout.pixels == nullptr) return "the picture has no pixels";
  if (layout.bytesPerPixel != 3 && layout.bytesPerPixel != 4) {
    return "a pixel must be 3 or 4 bytes";
  }
  if (layout.width <= 0 || layout.height <= 0) return "the picture is empty";
  if (layout.width > kMaxTextPictureSide || layout.height > kMaxTextPictureSide) {
    return "the picture is wider or taller than 32767 pixels";
  }
  // In 64 bits: a side of 32767 times 4 bytes, or times a stride of up to
  // 2^31, cannot overflow them.
  const std::int64_t rowBytes = std::int64_t{layout.width} * layout.bytesPerPixel;
  if (layout.stride < rowBytes) return "the rows are closer together than a row is long";
  // The last row needs only its own bytes, not a whole stride: 2 rows of 10 four-byte pixels with
  // a stride of 100 span 140 bytes.
  const std::int64_t span = std::int64_t{layout.height - 1} * layout.stride + rowBytes;
  // The span is positive here, because height ≥ 1 and stride ≥ rowBytes > 0, so the unsigned cast
  // keeps its value.
  if (static_cast<std::uint64_t>(span) > PTRDIFF_MAX) {
    return "the rows reach beyond the address space";
  }
  return {};
}

// Reads without checking and relies on a layout that TextPictureFault left empty.
GreyPicture ToGrey(const TextPictureLayout& layout) {
  GreyPicture grey;
  grey.width = layout.width;
  grey.height = layout.height;
  const auto width = static_cast<std::size_t>(layout.width);
  const auto step = static_cast<std::size_t>(layout.bytesPerPixel);
  grey.levels.resize(width * static_cast<std::size_t>(layout.height));
  std::uint8_t* to = grey.levels.data();
  for (std::int32_t y = 0; y < layout.height; ++y) {
    const std::uint8_t* from =
        layout.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.stride);
    // `step` skips the fourth byte of 4-byte pixels, so only blue, green and red are read.
    for (std::size_t x = 0; x < width; ++x, from += step) {
      // At most 256 × 255 = 65280, so adding 128 and shifting by 8 rounds to nearest and never
      // passes 255.
      const unsigned weighted = 29u * from[0] + 150u * from[1] + 77u * from[2];
      *to++ = static_cast<std::uint8_t>((weighted + 128u) >> 8);
    }
  }
  return grey;
}

}  // namespace morrowlin
