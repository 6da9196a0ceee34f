// SPDX-License-Identifier: MIT
#include "core/bitmap_rows.h"

#include "core/bitmap_file.h"

namespace morrowlin {

namespace {

// Only files whose pixels start right after both headers are accepted, so no colour table or
// larger info header fits this reader.
constexpr std::size_t kPixelOffsetAt = 10;  // bfOffBits in the file header
constexpr std::size_t kCompressionAt = kFileHeaderSize + 16;
constexpr std::uint8_t kBitsPerPixel = 24;

// Reads four bytes little-endian; every offset used here lies inside the 54 header bytes, which
// the size test checks first.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

std::optional<BitmapRows> ReadBitmapRows(const std::vector<std::uint8_t>& file) {
  if (file.size() < kBitmapHeadersSize || file[0] != 'B' || file[1] != 'M' ||
      U32At(file, kPixelOffsetAt) != kBitmapHeadersSize || file[kBitCountOffset] != kBitsPerPixel ||
      U32At(file, kCompressionAt) != 0) {
    return std::nullopt;
  }
  // A negative height (top-down rows) or a width above 2^31 - 1 becomes 0 or negative here and is
  // turned away just below.
  const auto width = static_cast<std::int32_t>(U32At(file, kWidthOffset));
  const auto height = static_cast<std::int32_t>(U32At(file, kHeightOffset));
  // In 64 bits: a header may claim dimensions whose size does not fit 32.
  if (width <= 0 || height <= 0 ||
      file.size() - kBitmapHeadersSize < RowStride64(width) * static_cast<std::uint64_t>(height)) {
    return std::nullopt;
  }
  // The pointer aims into `file`, which must outlive the returned rows.
  return BitmapRows{width, height, static_cast<std::size_t>(RowStride64(width)),
                    file.data() + kBitmapHeadersSize};
}

}  // namespace morrowlin
