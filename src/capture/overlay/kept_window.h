// SPDX-License-Identifier: MIT
// The overlay's window is made once and kept between openings: a new window
// the size of the screen takes the window manager longer to bring up than
// reading the screen does. These are the rules the real window follows; the
// window side (app/win32) carries out the steps they give.
//
// While idle the window is kept wholly off the screen, the size of the
// screen, never on top, never taking the focus nor a click, with nothing of
// the last capture in it. A change of the monitors (their number, places,
// sizes or scaling) makes it again: a window parked beside the old layout
// could stand on a monitor of the new one.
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
  Idle,         // parked off the screen between openings
  Shown,        // the overlay is open in it
  NeedsRemake,  // parked, but made for a layout that has changed: hidden
};

// What the window side does now.
enum class KeptWindowStep {
  Nothing,
  Make,     // make the window for the layout, then show it (or park it)
  Reuse,    // show the parked window
  Remake,   // destroy the window, make it anew for the layout, then show it
  Park,     // move it off the screen: not on top, no focus, no picture
  Withdraw  // hide it until it is made again
};

// What the window must be in a state, for the window side to apply.
struct KeptWindowPresence {
  bool onScreen = false;      // over the monitors, visible to the user
  bool mapped = false;        // shown to the system (off the screen when idle)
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

  // Where the idle window waits: beside the right edge of the layout's
  // virtual screen, touching no monitor, the size of the screen so that an
  // opening need not resize it.
  PixelRect ParkingPlace() const;

 private:
  KeptWindowState state_ = KeptWindowState::Absent;
  DisplayLayout layout_;
  // The layout changed while the overlay was open: it keeps its bounds
  // until it closes, and the window is made again then.
  bool stale_ = false;
};

}  // namespace morrowlin
