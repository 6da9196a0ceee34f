// SPDX-License-Identifier: MIT
// The windows on the desktop as the system reports them, for the overlay to
// offer: plain records, read once and kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/handles.h"
#include "core/pixel_types.h"

namespace morrowlin {

// A child window (an edit box, a panel, a button) as the system reported it.
struct ControlRecord {
  PixelRect bounds;
  bool visible = true;
  friend bool operator==(const ControlRecord&, const ControlRecord&) = default;
};

// A top-level window as the system reported it, in desktop pixels.
struct WindowRecord {
  WindowHandle handle = 0;
  // The window rectangle, which on current systems includes an invisible
  // resize border around the frame.
  PixelRect bounds;
  // What the user sees as the window (the compositor's extended frame
  // bounds), where the system could say.
  std::optional<PixelRect> frameBounds;
  bool visible = true;
  bool minimised = false;
  // Hidden by the compositor though nominally visible (another virtual
  // desktop, a suspended app).
  bool cloaked = false;
  // Its visible descendants in the order the system listed them: a parent
  // before the controls inside it.
  std::vector<ControlRecord> controls;
};

// The window the user works in (the foreground window), as a one-key
// capture takes it.
struct ActiveWindowRecord {
  // The window rectangle, with the invisible resize border.
  PixelRect bounds;
  // What the user sees as the window (without the shadow), where the
  // compositor could say.
  std::optional<PixelRect> frameBounds;
  // UTF-8, as the window's caption shows it.
  std::string title;
};

}  // namespace morrowlin
