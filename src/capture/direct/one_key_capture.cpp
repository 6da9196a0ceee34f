// SPDX-License-Identifier: MIT
#include "capture/direct/one_key_capture.h"

#include "capture/grab/monitor_layout.h"

namespace morrowlin {

// Turns the foreground window or the monitor nearest the pointer into a pixel rectangle and hands
// it to CaptureRegionIntoFolder, which grabs, names, writes and copies it as the direct capture
// does. The two region helpers take the monitor list as an argument, so each capture can pass the
// live monitors or the frozen screen's. The window's frame is preferred to its bounds when known.
std::optional<PixelRect> ActiveWindowRegion(const std::optional<ActiveWindowRecord>& window,
                                            const std::vector<MonitorInfo>& monitors) {
  if (!window) return std::nullopt;
  // What the monitors show of its frame: the black of a corner no monitor
  // shows is no part of the window's picture.
  return ShownBounds(monitors, window->frameBounds.value_or(window->bounds));
}

std::optional<PixelRect> MonitorRegionUnder(const std::vector<MonitorInfo>& monitors,
                                            Point pointer) {
  const auto monitor = MonitorNearest(monitors, pointer);
  // When MonitorNearest finds none, the caller reports OffEveryMonitor.
  if (!monitor) return std::nullopt;
  return monitor->bounds;
}

// No overlay is passed on, so this always reads the live screen and its live monitors.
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
  // While the overlay is open the region is measured on the frozen monitors, so it matches the
  // picture that will be cut.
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
