// SPDX-License-Identifier: MIT
// The pixels of a run-length-encoded bitmap as CF_DIB may carry them (8 bits
// a pixel, BI_RLE8, or 4, BI_RLE4): runs of one index, literal runs, and
// escapes that end a row, end the picture or skip ahead, from the bottom row
// up.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace morrowlin {

// A bitmap's colour table: blue, green, red of each index.
using DibPalette = std::vector<std::array<std::uint8_t, 3>>;

// Writes the stream's pixels into `pixels`, the 24-bit bottom-up rows of a
// `width` x `height` picture `stride` bytes apart, each index as its colour
// in `palette` (an index past it is black, as the system draws it). Pixels
// the stream skips keep what `pixels` holds; pixels beyond a row's end are
// dropped. False when the stream ends before the picture does (neither the
// end-of-picture escape nor the end of the last row).
bool ExpandRunLengths(std::span<const std::uint8_t> stream, int bits, std::int32_t width,
                      std::int32_t height, const DibPalette& palette, std::uint8_t* pixels,
                      std::uint32_t stride);

}  // namespace morrowlin
