/*
 * Builds the headers of an uncompressed 24-bit bitmap file. RowStride and ImageSize give the
 * padded row size and the pixel-data size, and Make24BitInfoHeader fills in width and height.
 * BitmapFileHeaders writes the file header and then the info header, byte by byte and low byte
 * first, into a fixed 54-byte array.
 */
#include "capture/bitmap_file.h"

#include <cstddef>

namespace morrowlin {

// Three bytes per pixel, rounded up to a multiple of four by adding 3 and clearing the low two
// bits: width 5 gives 15+3 = 18, masked to 16; width 4 stays at 12.
std::uint32_t RowStride(std::int32_t width) {
  return (static_cast<std::uint32_t>(width) * 3 + 3) & 0x7FFFFFFCu;
}

std::uint32_t ImageSize(std::int32_t width, std::int32_t height) {
  return RowStride(width) * static_cast<std::uint32_t>(height);
}

// Only width and height are set; every other field keeps the value BitmapInfoHeader is constructed
// with.
BitmapInfoHeader Make24BitInfoHeader(std::int32_t width, std::int32_t height) {
  BitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = height;
  return header;
}

namespace {

// Writes each value low byte first and moves on; the caller must supply room for every byte
// written.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::uint8_t* out) : out_(out) {}
  void U16(std::uint16_t v) { Bytes(v, 2); }
  void U32(std::uint32_t v) { Bytes(v, 4); }
  void I32(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }

 private:
  void Bytes(std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) *out_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::uint8_t* out_;
};

}  // namespace

std::array<std::uint8_t, kBitmapHeadersSize> BitmapFileHeaders(std::int32_t width,
                                                               std::int32_t height) {
  std::array<std::uint8_t, kBitmapHeadersSize> bytes{};
  LittleEndianWriter out(bytes.data());
  out.U16(0x4D42);  // "BM"
  // The total file size, headers included: for a 5x2 image it is 54 + 16*2 = 86.
  out.U32(kBitmapHeadersSize + ImageSize(width, height));
  out.U16(0);
  out.U16(0);
  out.U32(kBitmapHeadersSize);

  // The file header above took 2+4+2+2+4 = 14 bytes; the info header's nine 4-byte and two 2-byte
  // fields add 40, filling exactly kBitmapHeadersSize.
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

}  // namespace morrowlin
