// SPDX-License-Identifier: MIT
// The real image encoder: the program's own PNG writer over zlib
// (core/png_encoder.h). The system's encoder took three to twenty times as
// long as the bitmap for the same picture; this one is a little over one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bitmap_rows.h"
#include "core/png_encoder.h"
#include "platform/image_encoder.h"

namespace morrowlin::win32 {

class Win32ImageEncoder : public virtual ImageEncoder {
 public:
  std::optional<std::vector<std::uint8_t>> EncodePng(
      const std::vector<std::uint8_t>& bitmapFile) override;
  std::optional<std::vector<std::uint8_t>> EncodePngRows(const BitmapRows& rows) override;
  PngWriteResult WritePngRows(const BitmapRows& rows, const PngPartsSink& sink) override;
  std::unique_ptr<PngRowWriter> StartPngRows(const BitmapRows& rows) override;
};

}  // namespace morrowlin::win32
