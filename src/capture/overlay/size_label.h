// SPDX-License-Identifier: MIT
// The small label that tells, while a rectangle is dragged or shown, the
// size in pixels of the picture it will give.
#pragma once

#include <optional>
#include <string>

#include "core/pixel_types.h"

namespace morrowlin {

// "198 × 98": width, then height.
std::string SizeLabelText(const PixelRect& picture);

// The label's size for a text of `text` pixels in a font made for `dpi`: the
// text with room around it, 3 px on each side at 96 dpi, which grows with
// the DPI as the letters do.
PixelSize SizeLabelSize(PixelSize text, int dpi);

// Where a label of `label` pixels stands for the rectangle `outline` (the
// red outline's bounds): just outside its top-left corner, above it; below
// its bottom-left corner when there is no room above; inside the corner when
// there is room neither above nor below; always wholly on `monitor`. Where
// that place is under `toolbar` (which then shares the label's side of the
// outline), beyond the toolbar on that side, or else inside the corner. All
// in one coordinate system.
PixelRect PlaceSizeLabel(const PixelRect& outline, PixelSize label, const PixelRect& monitor,
                         const std::optional<PixelRect>& toolbar = std::nullopt);

}  // namespace morrowlin
