// SPDX-License-Identifier: MIT
// Reading back a PNG file in the tests, with libpng: the picture as the
// bitmap file the program would have written of it, so that a PNG compares
// with a bitmap byte for byte.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/bitmap_file.h"

namespace morrowlin::testing {

inline bool HasPngSignature(const std::vector<std::uint8_t>& file) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return file.size() >= sizeof kSignature && std::equal(kSignature, kSignature + 8, file.begin());
}

// The picture of a PNG file as a 24-bit bitmap file; nothing when it is not a
// PNG or not one of 24-bit colour without alpha.
inline std::optional<std::vector<std::uint8_t>> PngAsBitmapFile(
    const std::vector<std::uint8_t>& png) {
  if (!HasPngSignature(png)) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
  const bool colourWithoutAlpha = image.format == PNG_FORMAT_RGB;
  const auto width = static_cast<std::int32_t>(image.width);
  const auto height = static_cast<std::int32_t>(image.height);
  image.format = PNG_FORMAT_BGR;
  std::vector<std::uint8_t> file(kBitmapHeadersSize + ImageSize(width, height), 0);
  const auto headers = BitmapFileHeaders(width, height);
  std::copy(headers.begin(), headers.end(), file.begin());
  // A negative stride: the bitmap stores its bottom row first.
  const bool read = png_image_finish_read(&image, nullptr, file.data() + kBitmapHeadersSize,
                                          -static_cast<png_int_32>(RowStride(width)), nullptr) != 0;
  if (!read || !colourWithoutAlpha) return std::nullopt;
  return file;
}

}  // namespace morrowlin::testing
