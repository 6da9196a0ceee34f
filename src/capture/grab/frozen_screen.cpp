// SPDX-License-Identifier: MIT
#include "capture/grab/frozen_screen.h"

#include <utility>

#include "core/bitmap_file.h"

namespace morrowlin {

FrozenScreen::FrozenScreen(ScreenDib dib, const PixelRect& area, std::vector<MonitorInfo> monitors)
    : dib_(std::move(dib)), area_(area), monitors_(std::move(monitors)) {}

// The virtual screen's rectangle and the monitor list are read once; the same list decides what
// `Copy` blackens and is kept for later cropping.
std::optional<FrozenScreen> FrozenScreen::Grab(Screen& screen) {
  const PixelRect area = screen.VirtualScreen();
  std::vector<MonitorInfo> monitors = screen.Monitors();
  // An empty or inverted virtual screen gives nothing before any bitmap is made.
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  auto dib = ScreenDib::Copy(screen, Make32BitTopDownInfoHeader(area.w, area.h), area, monitors);
  if (!dib) return std::nullopt;
  return FrozenScreen(std::move(*dib), area, std::move(monitors));
}

std::optional<std::vector<std::uint8_t>> FrozenScreen::CropToBitmapFile(
    const PixelRect& region) const {
  // The whole grabbed area is the source frame, so `region` stays in desktop coordinates and may
  // reach past the area.
  return BitmapFileFrom32BitRows(Bits(), area_, region);
}

}  // namespace morrowlin
