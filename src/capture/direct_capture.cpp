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

namespace {

// Puts the capture on the clipboard after its file was written: the bitmap
// from the crop or the grab, and the PNG when one was made for the file
// anyway (none is made for the clipboard alone).
ClipboardOutcome CopyCapture(Desktop& desktop, WindowHandle owner,
                             const std::optional<std::vector<std::uint8_t>>& cropped,
                             const std::optional<ScreenGrab>& grab,
                             const std::vector<std::uint8_t>* png) {
  std::vector<std::uint8_t> bitmap;
  if (cropped) {
    bitmap = *cropped;
  } else {
    const auto headers = grab->Headers();
    const auto pixels = grab->Pixels();
    bitmap.reserve(headers.size() + pixels.size());
    bitmap.insert(bitmap.end(), headers.begin(), headers.end());
    bitmap.insert(bitmap.end(), pixels.begin(), pixels.end());
  }
  const std::vector<std::uint8_t> noPng;
  const ClipboardOutcome outcome = desktop.PutBitmapOnClipboard(owner, bitmap, png ? *png : noPng);
  if (outcome == ClipboardOutcome::NotPut) {
    desktop.Log("direct capture: the file was written but the clipboard could not be had");
  }
  return outcome;
}

}  // namespace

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
    return {DirectCaptureOutcome::NoSelection, {}, std::nullopt};
  }
  const std::vector<MonitorInfo> monitors =
      state.OpenOverlayScreen ? state.OpenOverlayScreen->Monitors() : desktop.Monitors();
  if (VisibleParts(monitors, region).empty()) {
    desktop.Log("direct capture: the region " + std::to_string(region.w) + "x" +
                std::to_string(region.h) + " at " + std::to_string(region.x) + "," +
                std::to_string(region.y) + " lies on no monitor");
    return {DirectCaptureOutcome::OffEveryMonitor, {}, std::nullopt};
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
    return {DirectCaptureOutcome::NotGrabbed, {}, std::nullopt};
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
    return {DirectCaptureOutcome::NotWritten, {}, std::nullopt};
  }
  const std::string name =
      DirectCaptureFileName(desktop, state.CaptureDir, grabbed, state.CaptureFormat);
  const bool written =
      writeGrabAsItIs ? WriteBitmapFile(desktop, name, *grab) : desktop.WriteWholeFile(name, *file);
  if (!written) {
    desktop.Log("direct capture: could not write " + name);
    return {DirectCaptureOutcome::NotWritten, name, std::nullopt};
  }
  DirectCaptureResult result{DirectCaptureOutcome::Written, name, std::nullopt};
  if (state.CopyDirectCapture) {
    const bool pngFile = state.CaptureFormat == PictureFormat::Png && file;
    result.copied =
        CopyCapture(desktop, state.MainWindow, cropped, grab, pngFile ? &*file : nullptr);
  }
  return result;
}

}  // namespace morrowlin
