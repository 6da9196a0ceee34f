// SPDX-License-Identifier: MIT
// The simulated image encoder: a real PNG from the program's own writer, so
// that tests can decode what the program wrote, and a fault switch for an
// encoder that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/image_encoder.h"

namespace morrowlin::sim {

class SimImageEncoder : public virtual ImageEncoder {
 public:
  // Every encoding begun while it is on fails.
  void FailPngEncoding(bool fail) { failPng_ = fail; }
  int PngEncodings() const { return pngEncodings_; }

  std::optional<std::vector<std::uint8_t>> EncodePng(
      const std::vector<std::uint8_t>& bitmapFile) override;
  std::optional<std::vector<std::uint8_t>> EncodePngRows(const BitmapRows& rows) override;
  PngWriteResult WritePngRows(const BitmapRows& rows, const PngPartsSink& sink) override;
  // The program's writer; with the fault switch on, one that finds no memory.
  std::unique_ptr<PngRowWriter> StartPngRows(const BitmapRows& rows) override;

 private:
  // The writer's surroundings with no memory to be had.
  class NoMemory : public PngEncoderServices {
   public:
    void* Allocate(std::size_t) noexcept override { return nullptr; }
  };

  bool failPng_ = false;
  NoMemory noMemory_;
  int pngEncodings_ = 0;
};

}  // namespace morrowlin::sim
