// SPDX-License-Identifier: MIT
// The windows and controls the overlay offers to take with one click. They
// are recorded when the overlay opens, before it covers them, and hit-tested
// by point from then on: the overlay's frozen picture is what the user sees,
// so the windows as they were at that moment are the ones that count.
#pragma once

#include <optional>
#include <vector>

#include "core/handles.h"
#include "core/pixel_types.h"
#include "platform/window_records.h"

namespace morrowlin {

// What a click would take: a window, a control inside one, or (where no
// window is) a whole monitor.
enum class CandidateKind { Window, Control, Monitor };

// Which a click takes where a window has controls under the pointer; Tab
// switches between them.
enum class SnapLevel { Windows, Controls };

struct Candidate {
  CandidateKind kind = CandidateKind::Monitor;
  // The picture it gives: a window's rectangle cut to the part the monitors
  // show (the one rectangle around its parts on each), a monitor's clipped
  // to the virtual screen, a control's cut to its window.
  PixelRect picture;
  // The window it is or lies in; 0 for a monitor.
  WindowHandle window = 0;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

class WindowCandidates {
 public:
  WindowCandidates() = default;
  // `windows` top-most first, as the system lists them. The overlay's own
  // window, hidden, minimised and cloaked windows, and windows no monitor
  // shows are left out here, so that the platform only reports.
  WindowCandidates(const std::vector<WindowRecord>& windows, std::vector<MonitorInfo> monitors,
                   const PixelRect& virtualScreen, WindowHandle overlay);

  // What a click at `point` takes: the top-most window there, or at
  // SnapLevel::Controls the smallest visible control of that window there
  // (the window itself where it has none); the monitor showing the point
  // (or the nearest one) where no window is. Nothing only without monitors.
  std::optional<Candidate> At(Point point, SnapLevel level) const;

  // The monitor that shows `point`, or the nearest one, clipped to the
  // virtual screen.
  std::optional<Candidate> MonitorAt(Point point) const;

 private:
  struct Target {
    WindowHandle handle = 0;
    PixelRect picture;
    std::vector<PixelRect> controls;
  };
  std::vector<Target> windows_;
  std::vector<MonitorInfo> monitors_;
  PixelRect virtualScreen_;
};

}  // namespace morrowlin
