// The image-encoder role: compressing a captured picture with the system's
// own encoder.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace morrowlin {

class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;

  // The PNG file (24-bit colour, no alpha) of the picture in a 24-bit bitmap
  // file as the capture code makes them (capture/bitmap_file.h); nothing
  // when it is no such bitmap or the encoder fails.
  virtual std::optional<std::vector<std::uint8_t>> EncodePng(
      const std::vector<std::uint8_t>& bitmapFile) = 0;
};

}  // namespace morrowlin
