// SPDX-License-Identifier: MIT
#include "core/dimming.h"

#include <algorithm>
#include <array>

namespace morrowlin {

void Dim(const std::uint8_t* from, std::uint8_t* to, std::size_t count, int alpha) {
  const int keep = 255 - std::clamp(alpha, 0, 255);
  // A table of the 256 answers: faster than any arithmetic per byte that a
  // 32-bit build, which may not assume vector instructions, can do.
  std::array<std::uint8_t, 256> table{};
  for (int value = 0; value < 256; ++value) {
    table[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(value * keep / 255);
  }
  for (std::size_t i = 0; i < count; ++i) to[i] = table[from[i]];
}

}  // namespace morrowlin
