// SPDX-License-Identifier: MIT
#include "capture/grab/capture_region.h"

#include <utility>

namespace morrowlin {

// Wraps a bitmap copied by ScreenDib::Copy or CopyInBands together with its size and file headers
// made once here, so that the bitmap file is these headers followed by the bitmap's own bits, with
// no copy of the pixels. Take and TakeInBands check the size with FitsOneBitmapFile before asking
// for the bitmap and give nothing when either refuses. WriteNewBitmapFile writes the headers and
// pixels as the two parts of one new file.
ScreenGrab::ScreenGrab(ScreenDib dib, std::int32_t width, std::int32_t height)
    : dib_(std::move(dib)),
      width_(width),
      height_(height),
      headers_(BitmapFileHeaders(width, height)) {}

std::span<const std::uint8_t> ScreenGrab::Pixels() const {
  // ImageSize counts the padded rows, which is how the 24-bit bitmap lays out its bits.
  return {dib_.Bits(), ImageSize(width_, height_)};
}

BitmapRows ScreenGrab::Rows() const { return {width_, height_, RowStride(width_), dib_.Bits()}; }

std::optional<ScreenGrab> ScreenGrab::Take(Screen& screen, const PixelRect& region) {
  // Reads the monitors itself for callers that have none at hand.
  return Take(screen, region, screen.Monitors());
}

std::optional<ScreenGrab> ScreenGrab::Take(Screen& screen, const PixelRect& region,
                                           const std::vector<MonitorInfo>& monitors) {
  // The bitmap creation refuses a zero or negative width and a zero height,
  // but takes a negative height as a top-down bitmap; neither is a region.
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;

  auto dib = ScreenDib::Copy(screen, Make24BitInfoHeader(region.w, region.h), region, monitors);
  if (!dib) return std::nullopt;
  return ScreenGrab(std::move(*dib), region.w, region.h);
}

std::optional<ScreenGrab> ScreenGrab::TakeInBands(Screen& screen, const PixelRect& region,
                                                  const std::vector<MonitorInfo>& monitors,
                                                  std::int32_t bandRows, BandWatcher& watcher) {
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;
  // The watcher hears of each band as it is read; a refused copy gives nothing here.
  auto dib = ScreenDib::CopyInBands(screen, Make24BitInfoHeader(region.w, region.h), region,
                                    monitors, bandRows, watcher);
  if (!dib) return std::nullopt;
  return ScreenGrab(std::move(*dib), region.w, region.h);
}

NewFileOutcome WriteNewBitmapFile(Files& files, const std::string& path, const ScreenGrab& grab) {
  // Two spans over the headers and the bitmap's bits, so no combined buffer is built.
  const std::span<const std::uint8_t> parts[] = {grab.Headers(), grab.Pixels()};
  return files.WriteNewFileInParts(path, parts);
}

}  // namespace morrowlin
