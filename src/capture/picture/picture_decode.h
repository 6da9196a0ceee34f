// SPDX-License-Identifier: MIT
// Pictures other programs put on the clipboard, read into the program's own
// form (a 24-bit bitmap file, capture/bitmap_file.h). The bytes come from
// anywhere: every size is checked before it is trusted, and what is not
// understood gives nothing rather than a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "capture/picture/picture.h"

namespace morrowlin {

// The most pixels a picture read from elsewhere may have: three 4K monitors
// side by side fit, and its bitmap stays well within a 32-bit process.
inline constexpr std::int64_t kMaxReadPixels = 40'000'000;

// A device-independent bitmap as CF_DIB holds it: an info header (40 bytes,
// the 108- and 124-byte later ones, or the old 12-byte one), any masks or
// colour table, then the rows, bottom-up or top-down. Read: 1, 4 and 8 bits
// with a colour table, also run-length encoded (4 and 8 bits); 16 bits
// plain (5-5-5) or with colour masks (5-6-5 and any others); 24 bits; 32
// bits plain or with colour masks (the fourth byte, alpha or nothing, is
// ignored). A colour table the header counts before 16-, 24- or 32-bit
// pixels is skipped. Nothing for other depths or compressions, or bytes
// that stop short of what the header says.
std::optional<Picture> PictureFromDib(const std::vector<std::uint8_t>& dib);

// A PNG file: every colour type and bit depth, plain or interlaced (the
// seven passes); an alpha channel is laid over white (transparency from a
// tRNS chunk is ignored). Nothing for a damaged file (a chunk whose CRC does
// not match, pixel data that does not inflate to exactly the rows).
std::optional<Picture> PictureFromPng(const std::vector<std::uint8_t>& png);

}  // namespace morrowlin
