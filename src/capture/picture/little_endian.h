// SPDX-License-Identifier: MIT
// The little-endian fields of the bitmap headers the decoders read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morrowlin {

// The 32-bit field at `at`; the caller has checked that its four bytes are there.
inline std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The 16-bit field at `at`; its two bytes are there.
inline std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace morrowlin
