// SPDX-License-Identifier: MIT
// Draws the marks through the drawing role: on the overlay's window, and
// into the picture that is copied or saved, by the same code, so that what
// the user sees is what is kept.
#pragma once

#include <vector>

#include "capture/marks/marks.h"
#include "core/pixel_types.h"
#include "platform/drawing.h"

namespace morrowlin {

// How strongly a marker's stroke multiplies the picture under it, in 255ths:
// half, so that even a dark marker leaves the picture visible.
inline constexpr int kMarkerAlpha = 128;

// Draws `marks` in order, clipped to `clip` (desktop coordinates), on a
// target whose top-left is the desktop point `origin`. A mosaic reads its
// pixels from `frozen`, never from marks under it.
void DrawMarks(Drawing& drawing, const std::vector<Mark>& marks, const PixelView& frozen,
               const PixelRect& clip, Point origin);

// The picture of `region` as it is taken: the frozen pixels, then every
// mark over them, on a target region.w by region.h pixels.
void DrawMarkedPicture(Drawing& drawing, const PixelView& frozen, const PixelRect& region,
                       const std::vector<Mark>& marks);

}  // namespace morrowlin
