// SPDX-License-Identifier: MIT
// The image-encoder role: compressing a captured picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/bitmap_rows.h"
#include "core/png_encoder.h"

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
  // The PNG file of the rows handed to `sink` in the parts the encoder made
  // it in (core/png_encoder.h), for a caller that writes them one after the
  // other and so never needs the compressed picture in one buffer.
  virtual PngWriteResult WritePngRows(const BitmapRows& rows, const PngPartsSink& sink) = 0;
  // A PNG writer over the rows of a bitmap that is still being filled from
  // the top, which deflates the rows already there while the rest arrive
  // (core/png_encoder.h); nothing for an empty picture. It reads `rows`'
  // memory in place until it is finished or destroyed.
  virtual std::unique_ptr<PngRowWriter> StartPngRows(const BitmapRows& rows) = 0;
};

// The rows of a bitmap as the PNG writer reads them, in place; nothing for
// an empty picture.
inline std::optional<PngPixels> PngPixelsOf(const BitmapRows& rows) {
  if (rows.width <= 0 || rows.height <= 0 || !rows.stored) return std::nullopt;
  return PngPixels{rows.width, rows.height, 3, rows.TopDownRow(0),
                   -static_cast<std::ptrdiff_t>(rows.stride)};
}

}  // namespace morrowlin
