#include "capture/picture_encoding.h"

namespace morrowlin {

std::optional<std::vector<std::uint8_t>> EncodePicture(
    ImageEncoder& encoder, PictureFormat format, const std::vector<std::uint8_t>& bitmapFile) {
  if (format == PictureFormat::Png) return encoder.EncodePng(bitmapFile);
  return bitmapFile;
}

}  // namespace morrowlin
