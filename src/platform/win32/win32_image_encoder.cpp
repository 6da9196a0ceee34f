// SPDX-License-Identifier: MIT
#include "platform/win32/win32_image_encoder.h"

#include "core/png_encoder.h"

namespace morrowlin::win32 {

// The bitmap file is first split into rows; a file whose rows cannot be read gives nothing, and
// the rows are then encoded as EncodePngRows encodes them.
std::optional<std::vector<std::uint8_t>> Win32ImageEncoder::EncodePng(
    const std::vector<std::uint8_t>& bitmapFile) {
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) return std::nullopt;
  return EncodePngRows(*rows);
}

std::optional<std::vector<std::uint8_t>> Win32ImageEncoder::EncodePngRows(const BitmapRows& rows) {
  const auto pixels = PngPixelsOf(rows);
  if (!pixels) return std::nullopt;
  return morrowlin::EncodePng(*pixels);
}

// Rows that give no PNG pixels return NotEncoded before the sink is called; otherwise the whole
// picture goes to the sink with default options.
PngWriteResult Win32ImageEncoder::WritePngRows(const BitmapRows& rows, const PngPartsSink& sink) {
  const auto pixels = PngPixelsOf(rows);
  if (!pixels) return PngWriteResult::NotEncoded;
  return morrowlin::WritePng(*pixels, {}, sink);
}

// Null when the rows give no PNG pixels; otherwise a row writer over those pixels with default
// options.
std::unique_ptr<PngRowWriter> Win32ImageEncoder::StartPngRows(const BitmapRows& rows) {
  const auto pixels = PngPixelsOf(rows);
  if (!pixels) return nullptr;
  return std::make_unique<PngRowWriter>(*pixels, PngOptions{});
}

}  // namespace morrowlin::win32
