// SPDX-License-Identifier: MIT
// The simulated image encoder: a real PNG from the program's own writer, so
// that tests can decode what the program wrote, and a fault switch for an
// encoder that fails.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image_encoder.h"

namespace morrowlin::sim {

class SimImageEncoder : public virtual ImageEncoder {
 public:
  void FailPngEncoding(bool fail) { failPng_ = fail; }
  int PngEncodings() const { return pngEncodings_; }

  std::optional<std::vector<std::uint8_t>> EncodePng(
      const std::vector<std::uint8_t>& bitmapFile) override;
  std::optional<std::vector<std::uint8_t>> EncodePngRows(const BitmapRows& rows) override;
  PngWriteResult WritePngRows(const BitmapRows& rows, const PngPartsSink& sink) override;

 private:
  bool failPng_ = false;
  int pngEncodings_ = 0;
};

}  // namespace morrowlin::sim
