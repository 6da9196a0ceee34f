// SPDX-License-Identifier: MIT
// The uncompressed 24-bit bitmap file the program writes: a 14-byte file
// header, a 40-byte info header, then the rows bottom-up, each padded to a
// multiple of four bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pixel_strips.h"
#include "core/pixel_types.h"

namespace morrowlin {

// BITMAPINFOHEADER, 40 bytes in the file.
constexpr std::uint32_t kBitmapInfoHeaderBytes = 40;
struct BitmapInfoHeader {
  std::uint32_t biSize = kBitmapInfoHeaderBytes;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // positive: rows bottom-up
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 24;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = kBitmapInfoHeaderBytes;
constexpr std::uint32_t kBitmapHeadersSize = kFileHeaderSize + kInfoHeaderSize;
// Where the info header's fields lie in the file.
constexpr std::size_t kWidthOffset = kFileHeaderSize + 4;
constexpr std::size_t kHeightOffset = kFileHeaderSize + 8;
constexpr std::size_t kBitCountOffset = kFileHeaderSize + 14;
// The largest image whose file size the file header's 32-bit signed size
// field can still describe.
constexpr std::uint64_t kMaxImageBytes = 0x7FFFFFFFu - kBitmapHeadersSize;

// Bytes of one row of `width` 24-bit pixels, rounded up to a multiple of 4;
// in 64 bits, so that a width from an untrusted header cannot overflow.
constexpr std::uint64_t RowStride64(std::int64_t width) {
  return (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
}
// The same for the widths the program makes itself, which fit 32 bits.
std::uint32_t RowStride(std::int32_t width);
std::uint32_t ImageSize(std::int32_t width, std::int32_t height);
// Whether a width x height image can be written as one bitmap file.
bool FitsOneBitmapFile(std::int32_t width, std::int32_t height);

// The info header for a bottom-up 24-bit bitmap of width x height.
BitmapInfoHeader Make24BitInfoHeader(std::int32_t width, std::int32_t height);

// The info header for a top-down 32-bit bitmap of width x height: rows in
// screen order, four bytes a pixel, no padding (the screen's copies).
BitmapInfoHeader Make32BitTopDownInfoHeader(std::int32_t width, std::int32_t height);

// Both headers as they stand at the start of the file, little-endian and
// packed without gaps.
std::array<std::uint8_t, kBitmapHeadersSize> BitmapFileHeaders(std::int32_t width,
                                                               std::int32_t height);

// The part of a bitmap file (as BitmapFileHeaders and the rows after them
// lay it out) inside `region`, as a bitmap file of its own; pixels of the
// region outside the image are black. Nothing for an empty region or a file
// that is not such a bitmap.
std::optional<std::vector<std::uint8_t>> CropBitmapFile(const std::vector<std::uint8_t>& file,
                                                        const PixelRect& region);

// The part inside `region` of a 32-bit top-down picture (rows of area.w
// pixels, four bytes each: blue, green, red, unused) lying at `area`, as a
// 24-bit bitmap file; black where `bits` is null or the picture holds
// nothing. Nothing for an empty region or one too large for a bitmap file.
std::optional<std::vector<std::uint8_t>> BitmapFileFrom32BitRows(const std::uint8_t* bits,
                                                                 const PixelRect& area,
                                                                 const PixelRect& region);

// A picture kept in strips (a long capture's) as one 24-bit bitmap file;
// nothing when it is empty, too large for one file, or there is no memory
// for it.
std::optional<std::vector<std::uint8_t>> BitmapFileFromStrips(const PixelStrips& strips);

}  // namespace morrowlin
