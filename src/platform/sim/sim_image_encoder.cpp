#include "platform/sim/sim_image_encoder.h"

#include <png.h>

#include <cstring>

#include "core/bitmap_rows.h"

namespace morrowlin::sim {

std::optional<std::vector<std::uint8_t>> SimImageEncoder::EncodePng(
    const std::vector<std::uint8_t>& bitmapFile) {
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) {
    ++pngEncodings_;
    return std::nullopt;
  }
  return EncodePngRows(*rows);
}

std::optional<std::vector<std::uint8_t>> SimImageEncoder::EncodePngRows(const BitmapRows& rows) {
  ++pngEncodings_;
  if (failPng_) return std::nullopt;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rows.width);
  image.height = static_cast<png_uint_32>(rows.height);
  image.format = PNG_FORMAT_BGR;
  // A negative stride: the bitmap stores its bottom row first.
  const auto stride = -static_cast<png_int_32>(rows.stride);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.stored, stride, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::vector<std::uint8_t> png(size);
  const bool written =
      png_image_write_to_memory(&image, png.data(), &size, 0, rows.stored, stride, nullptr) != 0;
  png_image_free(&image);
  if (!written) return std::nullopt;
  png.resize(size);
  return png;
}

}  // namespace morrowlin::sim
