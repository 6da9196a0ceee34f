// SPDX-License-Identifier: MIT
// The blocks of a GIF89a file around the picture data, each appended to a
// buffer: the header with the logical screen and the loop extension, a
// frame's graphic control extension, image descriptor and colour table, and
// the trailer.
#pragma once

#include <cstdint>
#include <vector>

#include "core/gif_palette.h"
#include "core/pixel_types.h"

namespace morrowlin {

inline constexpr std::int32_t kGifLargestSide = 0xFFFF;
inline constexpr std::uint8_t kGifTrailer = 0x3B;

// "GIF89a", the logical screen (no global colour table) and the application
// extension that has viewers play the frames again and again.
void AppendGifHead(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height);

// The graphic control extension before an image: its delay in hundredths
// (at most kGifLongestDelay), its transparent index (-1: none), and that the
// image stays when the next one is drawn, so that the next may leave pixels
// transparent where nothing changed.
void AppendGraphicControl(std::vector<std::uint8_t>& out, std::int64_t delay, int transparentIndex);

// The image descriptor of `rect` on the logical screen and its local colour
// table of 2^GifTableBits(palette.count) entries (unused ones black).
void AppendImageHead(std::vector<std::uint8_t>& out, const PixelRect& rect,
                     const GifPalette& palette);

}  // namespace morrowlin
