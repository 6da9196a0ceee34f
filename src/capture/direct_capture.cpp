#include "capture/direct_capture.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "capture/capture_region.h"
#include "capture/frozen_screen.h"
#include "capture/monitor_layout.h"
#include "capture/picture_encoding.h"
#include "core/picture_format.h"
#include "core/twips.h"

namespace morrowlin {

std::string TimestampText(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

std::string DirectCaptureFileName(Files& files, const std::string& captureDir,
                                  const LocalTime& time, PictureFormat format) {
  const std::string stem = captureDir + "\\" + TimestampText(time);
  const std::string extension = ExtensionOf(format);
  std::string name = stem + extension;
  for (int copy = 2; files.PathExists(name); ++copy) {
    name = stem + " (" + std::to_string(copy) + ")";
    name += extension;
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
  // While the overlay is open only the region is cut from its frozen screen;
  // otherwise the file is written (or encoded) from the grab's own bitmap.
  const std::optional<std::vector<std::uint8_t>> cropped =
      state.OpenOverlayScreen ? state.OpenOverlayScreen->CropToBitmapFile(region) : std::nullopt;
  const std::optional<ScreenGrab> grab = state.OpenOverlayScreen
                                             ? std::optional<ScreenGrab>()
                                             : ScreenGrab::Take(desktop, region, monitors);
  if (!cropped && !grab) {
    desktop.Log("direct capture: no picture of the region " + std::to_string(region.w) + "x" +
                std::to_string(region.h) + " at " + std::to_string(region.x) + "," +
                std::to_string(region.y));
    return {DirectCaptureOutcome::NotGrabbed, {}};
  }
  // The time is read before encoding, which may take long enough to reach
  // the next second.
  const LocalTime grabbed = desktop.Now();
  // A bitmap grabbed here needs no encoding: its headers and its pixels are
  // the file.
  const bool writeGrabAsItIs = grab && state.CaptureFormat == PictureFormat::Bitmap;
  std::optional<std::vector<std::uint8_t>> file;
  if (cropped) {
    file = EncodePicture(desktop, state.CaptureFormat, *cropped);
  } else if (!writeGrabAsItIs) {
    file = desktop.EncodePngRows(grab->Rows());
  }
  if (!file && !writeGrabAsItIs) {
    desktop.Log("direct capture: the picture could not be encoded");
    return {DirectCaptureOutcome::NotWritten, {}};
  }
  const std::string name =
      DirectCaptureFileName(desktop, state.CaptureDir, grabbed, state.CaptureFormat);
  const bool written =
      writeGrabAsItIs ? WriteBitmapFile(desktop, name, *grab) : desktop.WriteWholeFile(name, *file);
  if (!written) {
    desktop.Log("direct capture: could not write " + name);
    return {DirectCaptureOutcome::NotWritten, name};
  }
  return {DirectCaptureOutcome::Written, name};
}

}  // namespace morrowlin
