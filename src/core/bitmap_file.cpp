// SPDX-License-Identifier: MIT
#include "core/bitmap_file.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "core/bitmap_rows.h"
#include "core/geometry.h"

namespace morrowlin {

// The stride comes from RowStride64 and is narrowed to 32 bits.
std::uint32_t RowStride(std::int32_t width) {
  return static_cast<std::uint32_t>(RowStride64(width));
}

// Both sides must be positive, and the stride times the height, computed in 64 bits, must not
// exceed kMaxImageBytes.
bool FitsOneBitmapFile(std::int32_t width, std::int32_t height) {
  return width > 0 && height > 0 &&
         RowStride64(width) * static_cast<std::uint64_t>(height) <= kMaxImageBytes;
}

// This is a 32-bit product; the callers below check FitsOneBitmapFile before using it.
std::uint32_t ImageSize(std::int32_t width, std::int32_t height) {
  return RowStride(width) * static_cast<std::uint32_t>(height);
}

// The remaining fields keep BitmapInfoHeader's defaults. A positive height marks the rows as
// stored bottom-up.
BitmapInfoHeader Make24BitInfoHeader(std::int32_t width, std::int32_t height) {
  BitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = height;
  return header;
}

// A negative height marks the rows as stored top-down.
BitmapInfoHeader Make32BitTopDownInfoHeader(std::int32_t width, std::int32_t height) {
  BitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biBitCount = 32;
  return header;
}

namespace {

constexpr std::uint16_t kBitmapSignature = 0x4D42;  // "BM", little-endian

// Each value is written least significant byte first, and the pointer moves on. There is no bounds
// check, so the buffer's size is the caller's to keep.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::uint8_t* out) : out_(out) {}
  void U16(std::uint16_t v) { Bytes(v, 2); }
  void U32(std::uint32_t v) { Bytes(v, 4); }
  void I32(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }

 private:
  // U16(0x1234) writes 0x34, then 0x12.
  void Bytes(std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) *out_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::uint8_t* out_;
};

}  // namespace

// The file header (signature, file size, two reserved words, pixel offset) comes first. The info
// header follows field by field in its stored order, 24-bit and bottom-up.
std::array<std::uint8_t, kBitmapHeadersSize> BitmapFileHeaders(std::int32_t width,
                                                               std::int32_t height) {
  std::array<std::uint8_t, kBitmapHeadersSize> bytes{};
  LittleEndianWriter out(bytes.data());
  out.U16(kBitmapSignature);
  // The whole file's size: the headers plus the padded pixel rows.
  out.U32(kBitmapHeadersSize + ImageSize(width, height));
  out.U16(0);
  out.U16(0);
  // The pixels start right after the two headers.
  out.U32(kBitmapHeadersSize);

  const BitmapInfoHeader info = Make24BitInfoHeader(width, height);
  out.U32(info.biSize);
  out.I32(info.biWidth);
  out.I32(info.biHeight);
  out.U16(info.biPlanes);
  out.U16(info.biBitCount);
  out.U32(info.biCompression);
  out.U32(info.biSizeImage);
  out.I32(info.biXPelsPerMeter);
  out.I32(info.biYPelsPerMeter);
  out.U32(info.biClrUsed);
  out.U32(info.biClrImportant);
  return bytes;
}

// The region may reach past the image. Pixels with no image under them stay zero, which is black.
std::optional<std::vector<std::uint8_t>> CropBitmapFile(const std::vector<std::uint8_t>& file,
                                                        const PixelRect& region) {
  if (region.w <= 0 || region.h <= 0) return std::nullopt;
  // The one reading of a bitmap file, with its checks.
  const std::optional<BitmapRows> rows = ReadBitmapRows(file);
  if (!rows) return std::nullopt;
  const std::int32_t width = rows->width;
  const std::int32_t height = rows->height;
  // The size check applies to the region, which sets the new file's size, not to the image.
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;

  std::vector<std::uint8_t> cropped(kBitmapHeadersSize + ImageSize(region.w, region.h), 0);
  const auto headers = BitmapFileHeaders(region.w, region.h);
  std::copy(headers.begin(), headers.end(), cropped.begin());

  // The columns of the region that lie on the image, copied a row at a time.
  const std::int64_t firstColumn = std::max<std::int64_t>(region.x, 0);
  const std::int64_t endColumn = std::min<std::int64_t>(std::int64_t{region.x} + region.w, width);
  // If no column of the region lies on the image, the file is all black.
  if (firstColumn >= endColumn) return cropped;
  const std::size_t spanBytes = static_cast<std::size_t>(endColumn - firstColumn) * 3;
  const std::size_t targetStride = RowStride(region.w);
  for (std::int32_t row = 0; row < region.h; ++row) {
    const std::int64_t y = std::int64_t{region.y} + row;  // top-down screen row
    if (y < 0 || y >= height) continue;
    // Both files store their bottom row first.
    const std::size_t targetRow = static_cast<std::size_t>(region.h - 1 - row);
    // The source offset skips the columns left of the image. The target offset shifts by the
    // columns the region starts before the image: at region.x -2, copying starts 6 bytes into the
    // target row.
    std::copy_n(
        rows->TopDownRow(static_cast<std::int32_t>(y)) + static_cast<std::size_t>(firstColumn) * 3,
        spanBytes,
        cropped.begin() +
            static_cast<std::ptrdiff_t>(kBitmapHeadersSize + targetRow * targetStride +
                                        static_cast<std::size_t>(firstColumn - region.x) * 3));
  }
  return cropped;
}

// `bits` holds area.w * area.h pixels of four bytes each, top-down and unpadded. Pixels of
// `region` outside `area`, or all of them when `bits` is null, stay black.
std::optional<std::vector<std::uint8_t>> BitmapFileFrom32BitRows(const std::uint8_t* bits,
                                                                 const PixelRect& area,
                                                                 const PixelRect& region) {
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;
  std::vector<std::uint8_t> file(kBitmapHeadersSize + ImageSize(region.w, region.h), 0);
  const auto headers = BitmapFileHeaders(region.w, region.h);
  std::copy(headers.begin(), headers.end(), file.begin());

  const std::optional<PixelRect> shared = Intersection(area, region);
  if (!shared || bits == nullptr) return file;
  const PixelRect& part = *shared;
  constexpr std::size_t kSourceBytes = 4;
  const std::size_t sourceStride = static_cast<std::size_t>(area.w) * kSourceBytes;
  const std::size_t targetStride = RowStride(region.w);
  // Only the region is converted from 32 bits to the file's 24, row by row;
  // the file stores its bottom row first.
  for (std::int32_t y = part.y; y < part.y + part.h; ++y) {
    // A pixel at (x, y) lies (y - area.y) rows and (x - area.x) pixels into `bits`. For an area at
    // (100, 50), 200 wide, pixel (110, 51) is at byte 800 + 40.
    const std::uint8_t* source = bits + static_cast<std::size_t>(y - area.y) * sourceStride +
                                 static_cast<std::size_t>(part.x - area.x) * kSourceBytes;
    std::uint8_t* target = file.data() + kBitmapHeadersSize +
                           static_cast<std::size_t>(region.h - 1 - (y - region.y)) * targetStride +
                           static_cast<std::size_t>(part.x - region.x) * 3;
    // The fourth byte of each source pixel is dropped.
    for (std::int32_t x = 0; x < part.w; ++x, source += kSourceBytes, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
  return file;
}

// Each strip row is converted to three bytes per pixel and written bottom-up. Nothing is returned
// when the size fails the check or the buffer cannot be allocated.
std::optional<std::vector<std::uint8_t>> BitmapFileFromStrips(const PixelStrips& strips) {
  const std::int32_t width = strips.Width();
  const std::int32_t height = strips.Height();
  if (!FitsOneBitmapFile(width, height)) return std::nullopt;
  std::vector<std::uint8_t> file;
  try {
    file.resize(kBitmapHeadersSize + static_cast<std::size_t>(ImageSize(width, height)));
  } catch (const std::bad_alloc&) {  // a long picture in a 32-bit address space
    return std::nullopt;
  }
  const auto headers = BitmapFileHeaders(width, height);
  std::copy(headers.begin(), headers.end(), file.begin());
  const std::size_t sourceBytes = static_cast<std::size_t>(strips.BytesPerPixel());
  const std::size_t targetStride = RowStride(width);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* source = strips.Row(y);
    // Top-down row y is stored at height - 1 - y, so row 0 ends up last in the file.
    std::uint8_t* target =
        file.data() + kBitmapHeadersSize + static_cast<std::size_t>(height - 1 - y) * targetStride;
    for (std::int32_t x = 0; x < width; ++x, source += sourceBytes, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
  return file;
}

}  // namespace morrowlin
