// SPDX-License-Identifier: MIT
// The image-decoder role: pictures in a form the program has no decoder of
// its own for (JPEG files copied in the file manager), read by the system.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace morrowlin {

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  // The JPEG file `jpeg` as a 24-bit bitmap file (core/bitmap_file.h);
  // nothing when it cannot be decoded or has more than `maxPixels` pixels
  // (checked before any pixel is decoded, so a huge picture takes no
  // memory). The decoder is loaded the first time it is asked for.
  virtual std::optional<std::vector<std::uint8_t>> DecodeJpeg(const std::vector<std::uint8_t>& jpeg,
                                                              std::int64_t maxPixels) = 0;
};

}  // namespace morrowlin
