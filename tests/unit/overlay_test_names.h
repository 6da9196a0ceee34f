// SPDX-License-Identifier: MIT
// Readable names and values for the overlay's case tables: a failing case
// says which it is and what it got, rather than bytes.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "capture/overlay/window_candidates.h"
#include "core/pixel_types.h"

namespace morrowlin {

inline void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "}";
}

inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

inline void PrintTo(const Candidate& c, std::ostream* out) {
  static constexpr const char* kKinds[] = {"window", "control", "monitor"};
  *out << kKinds[static_cast<int>(c.kind)] << " " << c.window << " ";
  PrintTo(c.picture, out);
}

namespace testing {

// A case's description as a test name: letters and digits, the rest "_".
inline std::string CaseName(std::string_view description) {
  std::string name;
  for (const char c : description) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

}  // namespace testing
}  // namespace morrowlin
