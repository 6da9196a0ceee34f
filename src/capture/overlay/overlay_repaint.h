// SPDX-License-Identifier: MIT
// What the overlay window paints again when its scene changes: only the
// pixels that may differ, so that a drag on a big screen stays quick.
#pragma once

#include <vector>

#include "capture/overlay/overlay_session.h"
#include "core/geometry.h"

namespace morrowlin {

// The caret after the text being typed, one letter high.
PixelRect TextCaret(const TextBoxScene& box);
// The frame drawn around the text being typed and its caret.
PixelRect TextFrame(const TextBoxScene& box);

// The pixels in exactly one of `a` and `b`, as rectangles that do not
// overlap one another; an empty rectangle holds no pixels.
std::vector<PixelRect> EitherButNotBoth(const PixelRect& a, const PixelRect& b);

// The rectangles `scene` paints over the picture for the `parts`
// (ScenePart bits): the outlines' one-pixel edges, the handles, the label,
// the magnifier, the marks' handles and the text's frame. The marks
// themselves are not here: they are repainted by what changed of them.
std::vector<PixelRect> PartAreas(const OverlayScene& scene, unsigned parts);

// What to paint again, in desktop pixels.
struct Repaint {
  // All of the window: every rectangle in `areas` is then beside the point.
  bool everything = false;
  // Each once, none empty.
  std::vector<PixelRect> areas;
  friend bool operator==(const Repaint&, const Repaint&) = default;
};

// What the change from `before` to `after` (the parts in `changed`,
// ScenePart bits) paints anew: where the dimming's clear part grew or
// shrank (all of it when the strength changes or the clear part comes or
// goes), each changed part where it was and where it is, and the marks by
// what changed of them. The toolbar is a window of its own and the pointer
// is no pixels of the window: neither repaints anything.
Repaint RepaintFor(const OverlayScene& before, const OverlayScene& after, unsigned changed);

}  // namespace morrowlin
