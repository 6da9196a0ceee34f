// SPDX-License-Identifier: MIT
// The toolbar under a chosen rectangle: its buttons, what each does, and
// where it stands.
#pragma once

#include <array>
#include <vector>

#include "core/fixed_names.h"
#include "core/ui_texts.h"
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

// Left to right.
inline constexpr std::array<ToolbarButton, 3> kToolbarButtons = {{
    {ToolbarCommand::Save, kToolbarSaveName, kToolbarSaveTip},
    {ToolbarCommand::Copy, kToolbarCopyName, kToolbarCopyTip},
    {ToolbarCommand::Cancel, kToolbarCancelName, kToolbarCancelTip},
}};

// At 96 dpi: a button's square side, the space around and between buttons,
// and the gap between the toolbar and the rectangle's outline.
inline constexpr int kToolbarButtonSide = 28;
inline constexpr int kToolbarPadding = 3;
inline constexpr int kToolbarGap = 4;

struct ToolbarLayout {
  PixelRect bounds;
  // One per button of kToolbarButtons, in the same order.
  std::vector<PixelRect> buttons;
  friend bool operator==(const ToolbarLayout&, const ToolbarLayout&) = default;
};

// Where the toolbar stands for the picture `picture` (desktop pixels) on
// `monitor`, the rectangle's monitor: just below the outline, right-aligned
// with it; above it where there is no room below; inside its bottom where
// neither fits; always wholly on the monitor. Sized for the monitor's DPI.
ToolbarLayout PlaceToolbar(const PixelRect& picture, const MonitorInfo& monitor,
                           std::size_t buttonCount = kToolbarButtons.size());

}  // namespace morrowlin
