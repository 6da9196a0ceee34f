// SPDX-License-Identifier: MIT
#include "platform/sim/sim_image_encoder.h"

#include "core/bitmap_rows.h"
#include "core/png_encoder.h"

namespace morrowlin::sim {

std::optional<std::vector<std::uint8_t>> SimImageEncoder::EncodePng(
    const std::vector<std::uint8_t>& bitmapFile) {
  // Counts only on this failure. Otherwise EncodePngRows does the counting, so each call counts
  // once.
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) {
    ++pngEncodings_;
    return std::nullopt;
  }
  return EncodePngRows(*rows);
}

std::optional<std::vector<std::uint8_t>> SimImageEncoder::EncodePngRows(const BitmapRows& rows) {
  ++pngEncodings_;
  // Checked after counting, so attempts refused by the fault switch still count.
  if (failPng_) return std::nullopt;

  // The program's own writer, as the Windows program has it.
  const auto pixels = PngPixelsOf(rows);
  // Rows that cannot become PNG pixels fail even with the fault switch off.
  if (!pixels) return std::nullopt;
  return morrowlin::EncodePng(*pixels);
}

PngWriteResult SimImageEncoder::WritePngRows(const BitmapRows& rows, const PngPartsSink& sink) {
  ++pngEncodings_;
  if (failPng_) return PngWriteResult::NotEncoded;
  const auto pixels = PngPixelsOf(rows);
  if (!pixels) return PngWriteResult::NotEncoded;
  return morrowlin::WritePng(*pixels, {}, sink);
}

// Counts even when the rows are unusable. With the fault switch on, the writer gets services whose
// Allocate returns null, so the failure shows once the writer asks for memory.
std::unique_ptr<PngRowWriter> SimImageEncoder::StartPngRows(const BitmapRows& rows) {
  ++pngEncodings_;
  const auto pixels = PngPixelsOf(rows);
  if (!pixels) return nullptr;
  if (failPng_) return std::make_unique<PngRowWriter>(*pixels, PngOptions{}, noMemory_);
  return std::make_unique<PngRowWriter>(*pixels, PngOptions{});
}

}  // namespace morrowlin::sim
