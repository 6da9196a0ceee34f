// The uncompressed 24-bit bitmap file the program writes: a 14-byte file
// header, a 40-byte info header, then the rows bottom-up, each padded to a
// multiple of four bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/desktop.h"

namespace morrowlin {

constexpr std::uint32_t kBitmapHeadersSize = 54;

// Bytes of one row of `width` pixels, rounded up to a multiple of 4.
std::uint32_t RowStride(std::int32_t width);
std::uint32_t ImageSize(std::int32_t width, std::int32_t height);

// The info header for a bottom-up 24-bit bitmap of width x height.
BitmapInfoHeader Make24BitInfoHeader(std::int32_t width, std::int32_t height);

// Both headers as they stand at the start of the file, little-endian and
// packed without gaps.
std::array<std::uint8_t, kBitmapHeadersSize> BitmapFileHeaders(std::int32_t width,
                                                               std::int32_t height);

}  // namespace morrowlin
