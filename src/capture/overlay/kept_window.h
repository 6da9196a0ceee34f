// SPDX-License-Identifier: MIT
// The overlay's window is made once, at start-up, and kept between openings,
// so that an opening only sizes and shows it. These are the rules the real
// window follows; the window side (app/win32) carries out the steps they
// give.
//
// While idle the window is hidden, shrunk to nothing beside the monitors,
// never on top, never taking the focus nor a click, with nothing of the last
// capture in it. (Kept shown off the screen instead, it opened later under
// Wine, as measured, and on Windows it would hold a surface the size of the
// screen and be listed as a visible window by other programs.) A change of
// the monitors (their number, places, sizes or scaling) makes it again, for
// the monitors as they are.
#pragma once

#include <vector>

#include "core/pixel_types.h"
#include "platform/screen.h"

namespace morrowlin {

// The monitors as an opening finds them, in an order of their own.
class DisplayLayout {
 public:
  DisplayLayout() = default;
  explicit DisplayLayout(std::vector<MonitorInfo> monitors);
  static DisplayLayout Of(Screen& screen);

  // The rectangle spanning every monitor.
  const PixelRect& VirtualScreen() const { return virtual_; }
  friend bool operator==(const DisplayLayout&, const DisplayLayout&) = default;

 private:
  std::vector<MonitorInfo> monitors_;
  PixelRect virtual_;
};

enum class KeptWindowState {
  Absent,       // no window: none made yet, or the last one destroyed
  Idle,         // hidden and shrunk between openings
  Shown,        // the overlay is open in it
  NeedsRemake,  // parked, but made for a layout that has changed: hidden
};

// What the window side does now.
enum class KeptWindowStep {
  Nothing,
  Make,     // make the window for the layout, then show it (or park it)
  Reuse,    // show the parked window
  Remake,   // destroy the window, make it anew for the layout, then show it
  Park,     // hide it and shrink it away: not on top, no focus, no picture
  Withdraw  // hide it until it is made again
};

// What the window must be in a state, for the window side to apply.
struct KeptWindowPresence {
  bool onScreen = false;      // shown over the monitors
  bool topmost = false;       // above every other window
  bool takesFocus = false;    // may become the foreground window
  bool holdsPicture = false;  // the frozen screen is painted in it
  friend bool operator==(const KeptWindowPresence&, const KeptWindowPresence&) = default;
};

class KeptOverlayWindow {
 public:
  // At start-up, so that even the first opening finds a window.
  KeptWindowStep Prepare(const DisplayLayout& layout);
  // An opening over the monitors as they are now.
  KeptWindowStep Open(const DisplayLayout& layout);
  // The overlay has closed.
  KeptWindowStep Close();
  // The system said the monitors or their scaling changed.
  KeptWindowStep LayoutChanged();
  // The window is gone without a step asking for it (it could not be made,
  // or an opening failed on the way).
  void Lost();

  KeptWindowState State() const { return state_; }
  KeptWindowPresence Presence() const { return PresenceIn(state_); }
  static KeptWindowPresence PresenceIn(KeptWindowState state);

  // Where the idle window waits: nothing in size, beside the right edge of
  // the layout's virtual screen, so that no monitor of the layout has it.
  PixelRect ParkingPlace() const;

 private:
  KeptWindowState state_ = KeptWindowState::Absent;
  DisplayLayout layout_;
  // The layout changed while the overlay was open: it keeps its bounds
  // until it closes, and the window is made again then.
  bool stale_ = false;
};

}  // namespace morrowlin
