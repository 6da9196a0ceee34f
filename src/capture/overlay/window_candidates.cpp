// SPDX-License-Identifier: MIT
#include "capture/overlay/window_candidates.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "capture/grab/monitor_layout.h"
#include "core/geometry.h"

namespace morrowlin {

namespace {

std::int64_t Area(const PixelRect& rect) { return std::int64_t{rect.w} * rect.h; }

// What of `frame` the monitors show, as the one rectangle around its parts
// on each: a window hanging off a shorter monitor into a corner of the
// virtual screen that no monitor shows would otherwise bring that corner's
// black into the picture. Without a monitor known, the virtual screen.
std::optional<PixelRect> ShownPart(const PixelRect& frame, const std::vector<MonitorInfo>& monitors,
                                   const PixelRect& virtualScreen) {
  if (monitors.empty()) return Intersection(frame, virtualScreen);
  std::optional<PixelRect> shown;
  for (const PixelRect& part : VisibleParts(monitors, frame)) {
    if (!shown) {
      shown = part;
      continue;
    }
    const int right = std::max(shown->x + shown->w, part.x + part.w);
    const int bottom = std::max(shown->y + shown->h, part.y + part.h);
    shown->x = std::min(shown->x, part.x);
    shown->y = std::min(shown->y, part.y);
    shown->w = right - shown->x;
    shown->h = bottom - shown->y;
  }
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
