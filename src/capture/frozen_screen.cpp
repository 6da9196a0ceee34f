// SPDX-License-Identifier: MIT
#include "capture/frozen_screen.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "capture/monitor_layout.h"
#include "core/bitmap_file.h"

namespace morrowlin {

// Holds a copy of the whole virtual screen in a 32-bit top-down bitmap, with the area and monitor
// list read at that moment, so that later crops and monitor tests see the screen as it was. Grab
// reads the area and monitors, gives nothing for an empty area or a refused copy, and only then
// copies. CropToBitmapFile makes a 24-bit bottom-up bitmap file of any region and converts only
// the rows that overlap the frozen area.
FrozenScreen::FrozenScreen(ScreenDib dib, const PixelRect& area, std::vector<MonitorInfo> monitors)
    : dib_(std::move(dib)), area_(area), monitors_(std::move(monitors)) {}

std::optional<FrozenScreen> FrozenScreen::Grab(Screen& screen) {
  const PixelRect area = screen.VirtualScreen();
  std::vector<MonitorInfo> monitors = screen.Monitors();
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  auto dib = ScreenDib::Copy(screen, Make32BitTopDownInfoHeader(area.w, area.h), area, monitors);
  if (!dib) return std::nullopt;
  return FrozenScreen(std::move(*dib), area, std::move(monitors));
}

std::optional<std::vector<std::uint8_t>> FrozenScreen::CropToBitmapFile(
    const PixelRect& region) const {
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;
  // Zero-filled, so pixels outside the frozen area and each row's padding stay black.
  std::vector<std::uint8_t> file(kBitmapHeadersSize + ImageSize(region.w, region.h), 0);
  const auto headers = BitmapFileHeaders(region.w, region.h);
  std::copy(headers.begin(), headers.end(), file.begin());

  const auto part = Intersection(area_, region);
  // With no overlap or no bits the headers over an all-black picture are returned, not nothing.
  if (!part || Bits() == nullptr) return file;
  // The screen's 32-bit rows need no padding; the file's 24-bit rows get RowStride's.
  const std::size_t sourceStride = static_cast<std::size_t>(area_.w) * kBytesPerPixel;
  const std::size_t targetStride = RowStride(region.w);
  // Only the selection is converted from the screen's 32 bits to the file's
  // 24, row by row; the file stores its bottom row first.
  for (std::int32_t y = part->y; y < part->y + part->h; ++y) {
    const std::uint8_t* source = Bits() + static_cast<std::size_t>(y - area_.y) * sourceStride +
                                 static_cast<std::size_t>(part->x - area_.x) * kBytesPerPixel;
    // The file is bottom-up: with region.h = 10, the row at y = region.y goes to file row 9, the
    // last stored.
    std::uint8_t* target = file.data() + kBitmapHeadersSize +
                           static_cast<std::size_t>(region.h - 1 - (y - region.y)) * targetStride +
                           static_cast<std::size_t>(part->x - region.x) * 3;
    // Each pixel keeps its first three bytes and drops the fourth.
    for (std::int32_t x = 0; x < part->w; ++x, source += kBytesPerPixel, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
  return file;
}

}  // namespace morrowlin
