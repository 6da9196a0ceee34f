// SPDX-License-Identifier: MIT
// A picture file's bytes as the program's picture: a bitmap file (its
// headers after the file header are a DIB) or a PNG, told by their first
// bytes rather than by the name.
#pragma once

#include <optional>
#include <string_view>

#include "capture/picture/picture.h"

namespace morrowlin {

// The most bytes of a picture file the program reads to pin it.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{256} << 20;

// Nothing for anything else, or a file that cannot be read as its kind.
std::optional<Picture> PictureFromFileBytes(std::string_view bytes);

}  // namespace morrowlin
