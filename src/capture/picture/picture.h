// SPDX-License-Identifier: MIT
// A picture as the program holds it, whatever made it (a capture with its
// marks, a decoded clipboard picture, a pin): a 24-bit bitmap file
// (core/bitmap_file.h) and its size.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace morrowlin {

struct Picture {
  std::vector<std::uint8_t> bitmapFile;
  PixelSize size;
  friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace morrowlin
