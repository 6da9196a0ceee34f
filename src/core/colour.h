// SPDX-License-Identifier: MIT
// A colour as the user sees it: red, green and blue, 0 to 255 each.
#pragma once

#include <cstdint>

namespace morrowlin {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

}  // namespace morrowlin
