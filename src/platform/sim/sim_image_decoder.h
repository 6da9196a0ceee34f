// SPDX-License-Identifier: MIT
// The simulated image decoder: the system's JPEG decoder stood in for by the
// JPEG files a test has told it about, each with the picture the system
// would make of it; any other bytes are a file the system cannot decode. It
// counts the decodings, so that tests see when the decoder was asked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/image_decoder.h"

namespace morrowlin::sim {

class SimImageDecoder : public virtual ImageDecoder {
 public:
  // `jpeg` decodes to `bitmapFile` (a 24-bit bitmap file of `pixels` pixels).
  void KnowJpeg(std::vector<std::uint8_t> jpeg, std::vector<std::uint8_t> bitmapFile,
                std::int64_t pixels) {
    known_[std::move(jpeg)] = {std::move(bitmapFile), pixels};
  }
  int JpegDecodings() const { return decodings_; }

  std::optional<std::vector<std::uint8_t>> DecodeJpeg(const std::vector<std::uint8_t>& jpeg,
                                                      std::int64_t maxPixels) override {
    ++decodings_;
    const auto found = known_.find(jpeg);
    if (found == known_.end() || found->second.second > maxPixels) return std::nullopt;
    return found->second.first;
  }

 private:
  std::map<std::vector<std::uint8_t>, std::pair<std::vector<std::uint8_t>, std::int64_t>> known_;
  int decodings_ = 0;
};

}  // namespace morrowlin::sim
