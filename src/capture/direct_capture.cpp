#include "capture/direct_capture.h"

#include <cstdio>
#include <string>

#include "capture/capture_region.h"
#include "capture/frozen_screen.h"
#include "capture/monitor_layout.h"
#include "core/twips.h"

namespace morrowlin {

std::string TimestampText(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

std::string DirectCaptureFileName(Files& files, const std::string& captureDir,
                                  const LocalTime& time) {
  const std::string stem = captureDir + "\\" + TimestampText(time);
  std::string name = stem + ".bmp";
  for (int copy = 2; files.PathExists(name); ++copy) {
    name = stem + " (" + std::to_string(copy) + ").bmp";
  }
  return name;
}

DirectCaptureResult DirectCapture(const ProgramState& state, Desktop& desktop) {
  const PixelRect region =
      SelectionToPixels(state.SelLeft, state.SelTop, state.SelWidth, state.SelHeight);
  if (region.w <= 0 || region.h <= 0) {
    desktop.Log("direct capture: no region chosen yet");
    return {DirectCaptureOutcome::NoSelection, {}};
  }
  const std::vector<MonitorInfo> monitors =
      state.OpenOverlayScreen ? state.OpenOverlayScreen->Monitors() : desktop.Monitors();
  if (VisibleParts(monitors, region).empty()) {
    desktop.Log("direct capture: the region " + std::to_string(region.w) + "x" +
                std::to_string(region.h) + " at " + std::to_string(region.x) + "," +
                std::to_string(region.y) + " lies on no monitor");
    return {DirectCaptureOutcome::OffEveryMonitor, {}};
  }
  // Grab before naming: the file's time stamp is the moment of the grab.
  const auto bitmap = state.OpenOverlayScreen
                          ? state.OpenOverlayScreen->CropToBitmapFile(region)
                          : GrabScreenBitmap(desktop, region.x, region.y, region.w, region.h);
  if (!bitmap) {
    desktop.Log("direct capture: no picture of the region " + std::to_string(region.w) + "x" +
                std::to_string(region.h) + " at " + std::to_string(region.x) + "," +
                std::to_string(region.y));
    return {DirectCaptureOutcome::NotGrabbed, {}};
  }
  const std::string name = DirectCaptureFileName(desktop, state.CaptureDir, desktop.Now());
  if (!desktop.WriteWholeFile(name, *bitmap)) {
    desktop.Log("direct capture: could not write " + name);
    return {DirectCaptureOutcome::NotWritten, name};
  }
  return {DirectCaptureOutcome::Written, name};
}

}  // namespace morrowlin
