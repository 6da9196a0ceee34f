// SPDX-License-Identifier: MIT
// Which pixels of a GIF frame are left transparent so that the image before
// shows through. Every unchanged pixel could be; only runs of them along a
// row are. A lone unchanged pixel among changed ones (a background pixel
// that redrawn text happens to leave as it was) breaks the strings the
// compression finds in the picture and costs more as transparency than as
// its colour: scrolled text came out a quarter larger that way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

// The fewest unchanged pixels in a row left transparent together; a row of
// the image narrower than this is left transparent when it is unchanged
// from end to end.
inline constexpr std::int32_t kGifShortestTransparentRun = 8;

// One byte a pixel of `rect` (rows top to bottom): 1 where the pixel is
// left transparent. Both frames are rows of `rowPixels` from their top-left
// pixel. False when no pixel is.
bool MarkTransparent(const std::uint32_t* current, const std::uint32_t* previous,
                     std::size_t rowPixels, const PixelRect& rect, std::vector<std::uint8_t>& mask);

}  // namespace morrowlin
