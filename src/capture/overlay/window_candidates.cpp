// SPDX-License-Identifier: MIT
#include "capture/overlay/window_candidates.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "capture/grab/monitor_layout.h"
#include "core/geometry.h"

namespace morrowlin {

namespace {

std::int64_t Area(const PixelRect& rect) { return std::int64_t{rect.w} * rect.h; }

// What of `frame` the monitors show; without a monitor known, what the
// virtual screen holds of it.
std::optional<PixelRect> ShownPart(const PixelRect& frame, const std::vector<MonitorInfo>& monitors,
                                   const PixelRect& virtualScreen) {
  if (monitors.empty()) return Intersection(frame, virtualScreen);
  const std::optional<PixelRect> shown = ShownBounds(monitors, frame);
  return shown ? Intersection(*shown, virtualScreen) : std::nullopt;
}

}  // namespace

WindowCandidates::WindowCandidates(const std::vector<WindowRecord>& windows,
                                   std::vector<MonitorInfo> monitors,
                                   const PixelRect& virtualScreen, WindowHandle overlay)
    : monitors_(std::move(monitors)), virtualScreen_(virtualScreen) {
  for (const WindowRecord& window : windows) {
    if (window.handle == overlay || !window.visible || window.minimised || window.cloaked) continue;
    // The frame bounds leave out the invisible resize border that the window
    // rectangle counts: with it, a taken window would carry a strip of
    // whatever lies behind it.
    const auto picture =
        ShownPart(window.frameBounds.value_or(window.bounds), monitors_, virtualScreen_);
    if (!picture) continue;
    Target target{window.handle, *picture, {}};
    for (const ControlRecord& control : window.controls) {
      if (!control.visible) continue;
      // A control is seen only through its window.
      if (const auto seen = Intersection(control.bounds, *picture)) {
        target.controls.push_back(*seen);
      }
    }
    windows_.push_back(std::move(target));
  }
}

std::optional<Candidate> WindowCandidates::At(Point point, SnapLevel level) const {
  for (const Target& window : windows_) {
    if (!Holds(window.picture, point)) continue;
    if (level == SnapLevel::Controls) {
      // Controls nest (a button on a panel on a tab): the smallest one under
      // the pointer is the one the user points at.
      const PixelRect* smallest = nullptr;
      for (const PixelRect& control : window.controls) {
        if (Holds(control, point) && (!smallest || Area(control) < Area(*smallest))) {
          smallest = &control;
        }
      }
      if (smallest) return Candidate{CandidateKind::Control, *smallest, window.handle};
    }
    return Candidate{CandidateKind::Window, window.picture, window.handle};
  }
  return MonitorAt(point);
}

std::optional<Candidate> WindowCandidates::MonitorAt(Point point) const {
  const auto monitor = MonitorNearest(monitors_, point);
  if (!monitor) return std::nullopt;
  const auto picture = Intersection(monitor->bounds, virtualScreen_);
  if (!picture) return std::nullopt;
  return Candidate{CandidateKind::Monitor, *picture, 0};
}

}  // namespace morrowlin
