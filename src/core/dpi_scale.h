// SPDX-License-Identifier: MIT
// Lengths designed at 96 dots per inch, as a monitor of another scaling
// shows them.
#pragma once

#include <cstdint>

#include "core/geometry.h"

namespace morrowlin {

// `length` pixels at 96 dpi as pixels at `dpi`, rounded to the nearest (halves
// away from zero); never 0 for a length that is not 0, so that a grab zone or
// a line never vanishes on a monitor that reports a tiny resolution.
constexpr int ScaleForDpi(int length, int dpi) {
  // Twice the quotient, plus or minus one, halved: rounding without floating
  // point, so that it can be used in constants.
  const std::int64_t twice = std::int64_t{length} * dpi * 2;
  const std::int64_t half = length < 0 ? -std::int64_t{kDefaultDpi} : std::int64_t{kDefaultDpi};
  const std::int64_t scaled = (twice + half) / (std::int64_t{kDefaultDpi} * 2);
  if (scaled == 0 && length != 0) return length < 0 ? -1 : 1;
  return static_cast<int>(scaled);
}

}  // namespace morrowlin
