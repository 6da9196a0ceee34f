// The image-encoder role: compressing a captured picture with the system's
// own encoder.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bitmap_rows.h"

namespace morrowlin {

class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;

  // The PNG file (24-bit colour, no alpha) of the picture in a 24-bit bitmap
  // file as the capture code makes them (core/bitmap_file.h); nothing
  // when it is no such bitmap or the encoder fails.
  virtual std::optional<std::vector<std::uint8_t>> EncodePng(
      const std::vector<std::uint8_t>& bitmapFile) = 0;
  // The same for rows that lie elsewhere (the bitmap a capture was copied
  // into), so that a whole picture is never copied into a file first.
  virtual std::optional<std::vector<std::uint8_t>> EncodePngRows(const BitmapRows& rows) = 0;
};

}  // namespace morrowlin
