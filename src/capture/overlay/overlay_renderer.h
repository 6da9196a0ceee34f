// SPDX-License-Identifier: MIT
// Draws what the overlay shows over its frozen picture through the drawing
// role: the marks and the text being typed, the red outlines, the handles,
// the size label and the magnifier. The window gives it a target with the
// picture already there; the same code draws on the simulated desktop.
#pragma once

#include "capture/overlay/overlay_session.h"
#include "core/colour.h"
#include "core/pixel_types.h"
#include "platform/drawing.h"

namespace morrowlin {

// The outlines, the handles' edges and the magnifier's centre pixel.
inline constexpr Colour kSelectionColour{0xFF, 0, 0};
inline constexpr Colour kHandleFill{0xFF, 0xFF, 0xFF};
// Behind the size label and the magnifier, and their text and frame.
inline constexpr Colour kPanelBackground{32, 32, 32};
inline constexpr Colour kPanelText{0xFF, 0xFF, 0xFF};
// Around the text being typed.
inline constexpr Colour kTextFrameColour{0xC0, 0xC0, 0xC0};

// Draws over the picture, on a target whose top-left is the desktop point
// `origin`, what `scene` shows: the marks (those that reach `painted`, in
// desktop coordinates) and the text box, clipped to the selection, then
// the marks' handles, the outlines, the selection's handles, the label and
// the magnifier. The magnifier and the mosaic read `frozen`; without its
// pixels the magnifier's enlarged square stays black and no mark is drawn.
void DrawOverlayScene(Drawing& drawing, const OverlayScene& scene, const PixelView& frozen,
                      const PixelRect& painted, Point origin);

}  // namespace morrowlin
