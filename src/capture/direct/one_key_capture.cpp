// SPDX-License-Identifier: MIT
#include "capture/direct/one_key_capture.h"

#include <algorithm>

#include "capture/grab/monitor_layout.h"
#include "core/geometry.h"

namespace morrowlin {

namespace {

// The rectangle every monitor lies in.
std::optional<PixelRect> SpanOf(const std::vector<MonitorInfo>& monitors) {
  if (monitors.empty()) return std::nullopt;
  const PixelRect first = monitors.front().bounds;
  int left = first.x;
  int top = first.y;
  int right = first.x + first.w;
  int bottom = first.y + first.h;
  for (const MonitorInfo& monitor : monitors) {
    const PixelRect& b = monitor.bounds;
    left = std::min(left, b.x);
    top = std::min(top, b.y);
    right = std::max(right, b.x + b.w);
    bottom = std::max(bottom, b.y + b.h);
  }
  return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

std::optional<PixelRect> ActiveWindowRegion(const std::optional<ActiveWindowRecord>& window,
                                            const std::vector<MonitorInfo>& monitors) {
  if (!window) return std::nullopt;
  const PixelRect frame = window->frameBounds.value_or(window->bounds);
  const auto span = SpanOf(monitors);
  if (!span) return std::nullopt;
  return Intersection(frame, *span);
}

std::optional<PixelRect> MonitorRegionUnder(const std::vector<MonitorInfo>& monitors,
                                            Point pointer) {
  const auto monitor = MonitorNearest(monitors, pointer);
  if (!monitor) return std::nullopt;
  return monitor->bounds;
}

DirectCaptureResult CaptureActiveWindow(const ProgramState& state, OneKeyCaptureRoles roles) {
  const auto region =
      ActiveWindowRegion(roles.Get<Windowing>().ActiveWindow(), roles.Get<Screen>().Monitors());
  if (!region) {
    roles.Get<Diagnostics>().Log("active window capture: no window to take");
    return {DirectCaptureOutcome::NoActiveWindow, {}, std::nullopt};
  }
  return CaptureRegionIntoFolder(state, roles, *region);
}

DirectCaptureResult CaptureMonitorUnderPointer(const ProgramState& state, OneKeyCaptureRoles roles,
                                               const FrozenScreen* openOverlay) {
  const std::vector<MonitorInfo> monitors =
      openOverlay ? openOverlay->Monitors() : roles.Get<Screen>().Monitors();
  const auto region = MonitorRegionUnder(monitors, roles.Get<Tray>().GetCursorPos());
  if (!region) {
    roles.Get<Diagnostics>().Log("full screen capture: no monitor");
    return {DirectCaptureOutcome::OffEveryMonitor, {}, std::nullopt};
  }
  return CaptureRegionIntoFolder(state, roles, *region, openOverlay);
}

}  // namespace morrowlin
