// A picture's bytes in the format it is written in.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/picture_format.h"
#include "platform/image_encoder.h"

namespace morrowlin {

// The picture, given as a bitmap file, as a file of `format`; nothing when it
// cannot be encoded.
std::optional<std::vector<std::uint8_t>> EncodePicture(ImageEncoder& encoder, PictureFormat format,
                                                       const std::vector<std::uint8_t>& bitmapFile);

}  // namespace morrowlin
