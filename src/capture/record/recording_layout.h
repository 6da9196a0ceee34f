// SPDX-License-Identifier: MIT
// Where a recording's border and bar stand: the border just outside the
// rectangle, so that it is never in the picture, and the bar beside it on
// the rectangle's monitor where it does not cover the rectangle.
#pragma once

#include <array>

#include "core/pixel_types.h"

namespace morrowlin {

// At 96 dots per inch; the windows scale them to the monitor.
inline constexpr int kRecordingBorderWidth = 2;
inline constexpr int kRecordingBarGap = 4;

struct RecordingLayout {
  // Top, bottom, left, right: each `border` thick, around the rectangle.
  std::array<PixelRect, 4> sides;
  PixelRect bar;
  // No place beside the rectangle held the bar: it stands inside the
  // rectangle (one that fills its monitor), and the recording shows it.
  bool barInside = false;
};

// The first place on `monitor` that holds the bar whole without covering
// the rectangle or its border: below it, above it, right of it, left of it
// (each in line with the rectangle's start, moved back onto the monitor);
// else inside the rectangle at the monitor's bottom right.
RecordingLayout LayOutRecording(const PixelRect& region, PixelSize bar, int border, int gap,
                                const PixelRect& monitor);

}  // namespace morrowlin
