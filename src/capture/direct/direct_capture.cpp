// SPDX-License-Identifier: MIT
#include "capture/direct/direct_capture.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "capture/grab/capture_region.h"
#include "capture/grab/frozen_screen.h"
#include "capture/grab/monitor_layout.h"
#include "capture/picture/picture_encoding.h"
#include "core/bitmap_file.h"
#include "core/picture_format.h"
#include "core/twips.h"

namespace morrowlin {

namespace {

// How many names a capture tries when each it found free is taken before it
// can make the file.
constexpr int kNameAttempts = 100;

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

bool TooLargeToCapture(const PixelRect& region) {
  return RowStride64(region.w) * static_cast<std::uint64_t>(region.h) > kMaxCaptureBytes;
}

DirectCaptureResult DirectCapture(const ProgramState& state, Desktop& desktop) {
  const PixelRect region =
      SelectionToPixels(state.SelLeft, state.SelTop, state.SelWidth, state.SelHeight);
  if (region.w <= 0 || region.h <= 0) {
    desktop.Log("direct capture: no region chosen yet");
    return {DirectCaptureOutcome::NoSelection, {}, std::nullopt};
  }
  if (!state.CaptureDirProblem.empty()) {
    desktop.Log("direct capture: no folder to write into: " + state.CaptureDirProblem);
    return {DirectCaptureOutcome::FolderRefused, {}, std::nullopt};
  }
  if (TooLargeToCapture(region)) {
    desktop.Log("direct capture: the region " + std::to_string(region.w) + "x" +
                std::to_string(region.h) + " is too large to capture");
    return {DirectCaptureOutcome::TooLarge, {}, std::nullopt};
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
  // The name is taken by making the file: one that another program makes
  // after the name was found free is passed over, never replaced. A bitmap
  // grabbed here needs no encoding: its headers and its pixels are the file.
  // A PNG is written in the parts the encoder made it in.
  std::string name;
  // With the copy option a PNG file's bytes go on the clipboard too: kept as
  // they are written rather than compressed a second time.
  std::vector<std::uint8_t> png;
  std::vector<std::uint8_t>* keptPng = state.CopyDirectCapture ? &png : nullptr;
  PictureWrite written = PictureWrite::NameTaken;
  for (int attempt = 0; attempt < kNameAttempts && written == PictureWrite::NameTaken; ++attempt) {
    name = DirectCaptureFileName(desktop, state.CaptureDir, grabbed, state.CaptureFormat);
    if (cropped) {
      written = WritePictureFile(desktop, desktop, name, state.CaptureFormat, *cropped,
                                 FileMaking::NewOnly, keptPng);
    } else if (state.CaptureFormat == PictureFormat::Bitmap) {
      switch (WriteNewBitmapFile(desktop, name, *grab)) {
        case NewFileOutcome::Written:
          written = PictureWrite::Written;
          break;
        case NewFileOutcome::NameTaken:
          written = PictureWrite::NameTaken;
          break;
        case NewFileOutcome::Failed:
          written = PictureWrite::NotWritten;
          break;
      }
    } else {
      written = WritePngFile(desktop, desktop, name, grab->Rows(), FileMaking::NewOnly, keptPng);
    }
  }
  if (written == PictureWrite::NotEncoded) {
    desktop.Log("direct capture: the picture could not be encoded");
    return {DirectCaptureOutcome::NotWritten, {}, std::nullopt};
  }
  if (written != PictureWrite::Written) {
    desktop.Log("direct capture: could not write " + name);
    return {DirectCaptureOutcome::NotWritten, name, std::nullopt};
  }
  DirectCaptureResult result{DirectCaptureOutcome::Written, name, std::nullopt};
  if (state.CopyDirectCapture) {
    // The clipboard's PNG is the file's, and there is one only when the
    // file is a PNG.
    result.copied =
        CopyCapture(desktop, state.MainWindow, cropped, grab, png.empty() ? nullptr : &png);
  }
  return result;
}

}  // namespace morrowlin
