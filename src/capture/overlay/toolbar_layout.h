// SPDX-License-Identifier: MIT
// Where the toolbar under a chosen rectangle stands, and its buttons in it
// (which buttons, capture/overlay/overlay_commands.h says).
#pragma once

#include <cstddef>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

// At 96 dpi: a button's square side, the space around and between buttons,
// and the gap between the toolbar and the rectangle's outline.
inline constexpr int kToolbarButtonSide = 28;
inline constexpr int kToolbarPadding = 3;
inline constexpr int kToolbarGap = 4;

struct ToolbarLayout {
  PixelRect bounds;
  // One per button, left to right.
  std::vector<PixelRect> buttons;
  friend bool operator==(const ToolbarLayout&, const ToolbarLayout&) = default;
};

// Where the toolbar stands for the picture `picture` (desktop pixels) on
// `monitor`, the rectangle's monitor: just below the outline, right-aligned
// with it; above it where there is no room below; inside its bottom where
// neither fits; always wholly on the monitor. Sized for the monitor's DPI
// and for `buttonCount` buttons in a row.
ToolbarLayout PlaceToolbar(const PixelRect& picture, const MonitorInfo& monitor,
                           std::size_t buttonCount);

}  // namespace morrowlin
