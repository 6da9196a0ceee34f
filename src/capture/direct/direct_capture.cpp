// SPDX-License-Identifier: MIT
#include "capture/direct/direct_capture.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/grab/capture_region.h"
#include "capture/grab/frozen_screen.h"
#include "capture/grab/monitor_layout.h"
#include "capture/picture/picture_encoding.h"
#include "capture/picture/picture_output.h"
#include "core/bitmap_file.h"
#include "core/name_pattern.h"
#include "core/picture_format.h"
#include "core/twips.h"

namespace morrowlin {

namespace {

// How the direct capture's lines in the log start.
constexpr const char* kDirectLog = "direct capture";
constexpr const char* kQuickSaveLog = "quick save";
// The token whose value must be asked of the system.
constexpr const char* kTitleToken = "{title}";

// The rows a PNG capture reads the screen in, so that the rows already read
// are deflated while the next are read. Measured under Wine on Xvfb with
// bench/band_read.cpp (BENCHMARKS.md): reading a region in bands costs no
// more than one read, and bands of 32 rows cost the least, a third of one
// read at 1920x1080 and less at 3840x2160, where 16 rows cost more again.
constexpr std::int32_t kPngBandRows = 32;

// Hands the rows of a screen read in bands to the PNG writer as they come.
class PngWhileReading : public BandWatcher {
 public:
  PngWhileReading(ImageEncoder& encoder, const PixelRect& region)
      : encoder_(encoder), region_(region) {}

  void Started(const std::uint8_t* bits) override {
    writer_ = encoder_.StartPngRows({region_.w, region_.h, RowStride(region_.w), bits});
  }
  void RowsRead(std::int32_t rows) override {
    if (writer_) writer_->RowsArrived(rows);
  }
  // The writer's threads stop before the bitmap they read goes.
  void Failed() override { writer_.reset(); }

  // The finished file's parts; nothing when it could not be made.
  std::optional<PngParts> Finish() {
    if (!writer_ || !writer_->Finish()) return std::nullopt;
    return writer_->Parts();
  }

 private:
  ImageEncoder& encoder_;
  PixelRect region_;
  std::unique_ptr<PngRowWriter> writer_;
};

// Makes the bitmap file of a grab under `file`, never over another: its
// headers and its pixels are the file, no encoding needed.
PictureWrite WriteNewGrabFile(Files& files, const std::string& file, const ScreenGrab& grab) {
  switch (WriteNewBitmapFile(files, file, grab)) {
    case NewFileOutcome::Written:
      return PictureWrite::Written;
    case NewFileOutcome::NameTaken:
      return PictureWrite::NameTaken;
    case NewFileOutcome::Failed:
      break;
  }
  return PictureWrite::NotWritten;
}

// The grab as a bitmap file of its own, for the clipboard.
Picture PictureOf(const ScreenGrab& grab, const PixelRect& region) {
  Picture picture;
  picture.bitmapFile.reserve(grab.Headers().size() + grab.Pixels().size());
  picture.bitmapFile.insert(picture.bitmapFile.end(), grab.Headers().begin(), grab.Headers().end());
  picture.bitmapFile.insert(picture.bitmapFile.end(), grab.Pixels().begin(), grab.Pixels().end());
  picture.size = {region.w, region.h};
  return picture;
}

}  // namespace

std::string TimestampText(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

std::string TitleForPattern(const ProgramState& state, Windowing& windowing) {
  if (state.DirectCapture.NamePattern.find(kTitleToken) == std::string::npos) return {};
  const auto active = windowing.ActiveWindow();
  return active ? active->title : std::string();
}

std::string NewCaptureName(const ProgramState& state, Files& files, PictureFormat format,
                           std::string_view title) {
  const LocalTime now = files.Now();
  const NameValues values{now.year,   now.month,  now.day,           now.hour,
                          now.minute, now.second, std::string(title)};
  const std::string& pattern = state.DirectCapture.NamePattern;
  return NameFromPattern(
      pattern.empty() ? kDefaultNamePattern : pattern, values, [&](const std::string& name) {
        return files.PathExists(state.Folders.CaptureDir + "\\" + name + ExtensionOf(format));
      });
}

DirectCaptureResult WritePictureAsCapture(const ProgramState& state, DirectCaptureRoles roles,
                                          const Picture& picture, std::string_view title) {
  if (!state.Folders.CaptureDirProblem.empty()) {
    roles.Get<Diagnostics>().Log(std::string(kQuickSaveLog) +
                                 ": no folder to write into: " + state.Folders.CaptureDirProblem);
    return {DirectCaptureOutcome::FolderRefused, {}, std::nullopt};
  }
  RemakeCaptureFolder(state.Folders.CaptureDir, roles, kQuickSaveLog);
  const PictureFormat format = state.DirectCapture.Format;
  const FolderFileName where{state.Folders.CaptureDir, NewCaptureName(state, roles, format, title),
                             format};
  const FolderWriteOutcome written = WritePictureIntoFolder(roles, where, picture, kQuickSaveLog);
  if (!written.Written()) return {DirectCaptureOutcome::NotWritten, written.file, std::nullopt};
  return {DirectCaptureOutcome::Written, written.file, std::nullopt};
}

bool TooLargeToCapture(const PixelRect& region) {
  return RowStride64(region.w) * static_cast<std::uint64_t>(region.h) > kMaxCaptureBytes;
}

DirectCaptureResult DirectCapture(const ProgramState& state, DirectCaptureRoles roles,
                                  const FrozenScreen* openOverlay) {
  const PixelRect region = SelectionToPixels(state.Selection.Left, state.Selection.Top,
                                             state.Selection.Width, state.Selection.Height);
  if (region.w <= 0 || region.h <= 0) {
    roles.Get<Diagnostics>().Log("direct capture: no region chosen yet");
    return {DirectCaptureOutcome::NoSelection, {}, std::nullopt};
  }
  return CaptureRegionIntoFolder(state, roles, region, openOverlay);
}

DirectCaptureResult CaptureRegionIntoFolder(const ProgramState& state, DirectCaptureRoles roles,
                                            const PixelRect& region,
                                            const FrozenScreen* openOverlay) {
  Screen& screen = roles;
  Diagnostics& diagnostics = roles;
  if (!state.Folders.CaptureDirProblem.empty()) {
    diagnostics.Log("direct capture: no folder to write into: " + state.Folders.CaptureDirProblem);
    return {DirectCaptureOutcome::FolderRefused, {}, std::nullopt};
  }
  if (TooLargeToCapture(region)) {
    diagnostics.Log("direct capture: the region " + std::to_string(region.w) + "x" +
                    std::to_string(region.h) + " is too large to capture");
    return {DirectCaptureOutcome::TooLarge, {}, std::nullopt};
  }
  const std::vector<MonitorInfo> monitors =
      openOverlay ? openOverlay->Monitors() : screen.Monitors();
  if (VisibleParts(monitors, region).empty()) {
    diagnostics.Log("direct capture: the region " + std::to_string(region.w) + "x" +
                    std::to_string(region.h) + " at " + std::to_string(region.x) + "," +
                    std::to_string(region.y) + " lies on no monitor");
    return {DirectCaptureOutcome::OffEveryMonitor, {}, std::nullopt};
  }
  // Grab before naming: the file's time stamp is the moment of the grab.
  // While the overlay is open only the region is cut from its frozen screen;
  // otherwise the file is written (or encoded) from the grab's own bitmap.
  // A PNG is deflated band by band as the screen is read; its writer, which
  // reads the grab's rows, goes before the grab.
  std::optional<Picture> frozen;
  if (openOverlay) {
    if (auto cropped = openOverlay->CropToBitmapFile(region)) {
      frozen = Picture{std::move(*cropped), PixelSize{region.w, region.h}};
    }
  }
  const bool png = state.DirectCapture.Format == PictureFormat::Png;
  std::optional<ScreenGrab> grab;
  PngWhileReading pngWriter(roles.Get<ImageEncoder>(), region);
  if (!openOverlay) {
    auto taken = png ? ScreenGrab::TakeInBands(screen, region, monitors, kPngBandRows, pngWriter)
                     : ScreenGrab::Take(screen, region, monitors);
    if (taken) grab.emplace(std::move(*taken));
  }
  if (!frozen && !grab) {
    diagnostics.Log("direct capture: no picture of the region " + std::to_string(region.w) + "x" +
                    std::to_string(region.h) + " at " + std::to_string(region.x) + "," +
                    std::to_string(region.y));
    return {DirectCaptureOutcome::NotGrabbed, {}, std::nullopt};
  }
  RemakeCaptureFolder(state.Folders.CaptureDir, roles, kDirectLog);
  // The time is read before encoding, which may take long enough to reach
  // the next second.
  const FolderFileName where{state.Folders.CaptureDir,
                             NewCaptureName(state, roles, state.DirectCapture.Format,
                                            TitleForPattern(state, roles.Get<Windowing>())),
                             state.DirectCapture.Format};
  // With the copy option a PNG file's bytes go on the clipboard too: kept as
  // they are written rather than compressed a second time.
  std::vector<std::uint8_t> keptPng;
  std::vector<std::uint8_t>* kept = state.DirectCapture.CopyToClipboard ? &keptPng : nullptr;
  FolderWriteOutcome written;
  if (frozen) {
    written = WritePictureIntoFolder(roles, where, *frozen, kDirectLog, kept);
  } else if (png) {
    // The same parts under each name tried: deflated once.
    const std::optional<PngParts> parts = pngWriter.Finish();
    written = WriteIntoFolder(
        roles, where,
        [&](const std::string& file) {
          return parts ? WritePngParts(roles, file, *parts, FileMaking::NewOnly, kept)
                       : PictureWrite::NotEncoded;
        },
        kDirectLog);
  } else {
    written = WriteIntoFolder(
        roles, where, [&](const std::string& file) { return WriteNewGrabFile(roles, file, *grab); },
        kDirectLog);
  }
  if (!written.Written()) return {DirectCaptureOutcome::NotWritten, written.file, std::nullopt};
  DirectCaptureResult result{DirectCaptureOutcome::Written, written.file, std::nullopt};
  if (state.DirectCapture.CopyToClipboard) {
    // The clipboard's PNG is the file's, and there is one only when the
    // file is a PNG: none is made for the clipboard alone.
    const Picture copied = frozen ? std::move(*frozen) : PictureOf(*grab, region);
    result.copied =
        CopyPictureWithPng(roles, state.Windows.MainWindow, copied, keptPng, kDirectLog);
  }
  return result;
}

}  // namespace morrowlin
