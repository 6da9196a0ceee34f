// SPDX-License-Identifier: MIT
// Parts of a picture that hold no page at all, made the page's ground before
// its text is read.
#pragma once

#include <vector>

#include "capture/picture/picture.h"
#include "core/pixel_types.h"

namespace morrowlin {

// Paints `parts` (the picture's own pixels; parts reaching outside it are
// cut to it) in the grey level most frequent in the rest of the picture. A
// rectangle across monitors of different sizes holds the black of the
// corner no monitor shows; beside small text such a dark block led the
// engine, which binarises the whole picture at one threshold, to read
// nothing at all. A picture that is all parts is painted white.
void PaintAsGround(Picture& picture, const std::vector<PixelRect>& parts);

}  // namespace morrowlin
