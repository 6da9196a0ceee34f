// SPDX-License-Identifier: MIT
// The whole desktop as it was at one moment: every monitor copied into one
// 32-bit top-down device-independent bitmap, the screen's own format, held
// for as long as the overlay shows it. The overlay paints straight from these
// pixels and every saved or copied region is cut from them, so the screen is
// copied once per opening and never again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "capture/grab/screen_dib.h"
#include "core/pixel_types.h"
#include "platform/screen.h"

namespace morrowlin {

class FrozenScreen {
 public:
  static constexpr int kBytesPerPixel = 4;  // blue, green, red, unused

  // Copies the whole virtual screen; nothing when the system refuses.
  static std::optional<FrozenScreen> Grab(Screen& screen);

  FrozenScreen(const FrozenScreen&) = delete;
  FrozenScreen& operator=(const FrozenScreen&) = delete;
  FrozenScreen(FrozenScreen&& other) noexcept = default;
  FrozenScreen& operator=(FrozenScreen&&) = delete;
  ~FrozenScreen() = default;

  // Where the picture lies, in desktop coordinates.
  const PixelRect& Area() const { return area_; }
  const std::vector<MonitorInfo>& Monitors() const { return monitors_; }
  // The rows top-down, Area().w * kBytesPerPixel bytes each.
  const std::uint8_t* Bits() const { return dib_.Bits(); }

  // The part inside `region` (desktop coordinates) as a 24-bit bitmap file;
  // black where the picture holds nothing. Nothing for an empty region or
  // one too large for a bitmap file.
  std::optional<std::vector<std::uint8_t>> CropToBitmapFile(const PixelRect& region) const;

 private:
  FrozenScreen(ScreenDib dib, const PixelRect& area, std::vector<MonitorInfo> monitors);

  ScreenDib dib_;
  PixelRect area_;
  std::vector<MonitorInfo> monitors_;
};

}  // namespace morrowlin
