// SPDX-License-Identifier: MIT
// What the long capture's windows show and where, and what their keys do:
// the bar beside the rectangle while it runs, and the window with the
// result. The real windows (app/win32) only place, paint and forward.
#pragma once

#include <cstdint>
#include <string>

#include "capture/long/long_capture.h"
#include "core/pixel_types.h"

namespace morrowlin {

// The border drawn around the rectangle, outside it so that no take holds
// it, and the room between the border and the bar.
inline constexpr int kLongBorderWidth = 2;
inline constexpr int kLongBarGap = 4;

// The bar's text: the size so far ("480 × 1860"), then why the joining
// stopped, if it did.
std::string LongBarText(const LongProgress& progress);

// Where the bar of `bar` size goes on `monitor` (desktop pixels): below the
// rectangle's border, else above it, else to its right, else to its left,
// so that no take holds it; when the rectangle leaves room on no side, in
// the monitor's bottom-right corner.
PixelRect PlaceLongBar(const PixelRect& region, PixelSize bar, const PixelRect& monitor);

// The part of `region` the takes hold, with the bar placed at `bar`: all of
// it, unless the bar had to stand inside it; then the rows from just above
// the bar (and the border drawn above it) down are left out, so that no take
// holds the bar, whose text changes as the picture grows and would stop the
// joining at once. The rectangle is kept when too little of it lies above.
PixelRect LongTakenRegion(const PixelRect& region, const PixelRect& bar);

// What a key does in the result window.
enum class LongResultCommand { None, Save, Copy, Pin, Cancel };
LongResultCommand LongResultCommandFor(int key, int modifiers);

// The scale the result is shown at in a view of `view` size: whole when it
// fits, else as small as fits the view's height but never below
// kLongResultLeastScale, so that a very long picture stays readable and the
// wheel scrolls it; never larger than the picture nor wider than the view.
inline constexpr double kLongResultLeastScale = 0.5;
double LongResultScale(PixelSize picture, PixelSize view);

// Where the result view's top goes after the wheel turned by `delta`
// (positive: away from the user, up the page) from `top`, for a picture
// `shown` rows tall as scaled in a view `view` rows tall.
inline constexpr int kLongResultWheelStep = 120;  // the system's notch
inline constexpr int kLongResultRowsPerNotch = 60;
int LongResultScrolled(int top, int delta, int shown, int view);

}  // namespace morrowlin
