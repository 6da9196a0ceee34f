// SPDX-License-Identifier: MIT
// The toolbar under a chosen rectangle: its buttons, what each does, and
// where it stands.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/os_types.h"

namespace morrowlin {

enum class ToolbarCommand {
  Save,
  Copy,
  Cancel,
  // The marking tools, in the order of kMarkTools (capture/mark_tools.h).
  Rectangle,
  Ellipse,
  Arrow,
  Line,
  Pen,
  Marker,
  Text,
  Mosaic,
  Step,
  Undo,
  Redo,
  Colour,
  Width,
  Pin,
};

struct ToolbarButton {
  ToolbarCommand command;
  // The button window's text: screen readers announce it and scripts find
  // the button by it, so it never changes.
  const char* name;
  // The tooltip, naming the key that does the same.
  const char* tooltip;
};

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
