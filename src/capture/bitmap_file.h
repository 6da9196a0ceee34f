// The uncompressed 24-bit bitmap file the program writes: a 14-byte file
// header, a 40-byte info header, then the rows bottom-up, each padded to a
// multiple of four bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/twips.h"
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

// The part of a bitmap file (as BitmapFileHeaders and the rows after them
// lay it out) inside `region`, as a bitmap file of its own; pixels of the
// region outside the image are black. Nothing for an empty region or a file
// that is not such a bitmap.
std::optional<std::vector<std::uint8_t>> CropBitmapFile(const std::vector<std::uint8_t>& file,
                                                        const PixelRect& region);

}  // namespace morrowlin
