// SPDX-License-Identifier: MIT
// A device-independent bitmap holding a copy of part of the desktop, made
// in one go and deleted with its owner: the one way the program takes the
// screen, for a direct capture and for the overlay's frozen screen alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bitmap_file.h"
#include "core/handles.h"
#include "core/pixel_types.h"
#include "platform/screen.h"

namespace morrowlin {

class ScreenDib {
 public:
  // Copies `region` (desktop coordinates) in one go into a new bitmap laid
  // out as `header` says, black where none of `monitors` shows the region;
  // nothing when the system refuses. Every device context is released
  // before it returns.
  static std::optional<ScreenDib> Copy(Screen& screen, const BitmapInfoHeader& header,
                                       const PixelRect& region,
                                       const std::vector<MonitorInfo>& monitors);

  ScreenDib(const ScreenDib&) = delete;
  ScreenDib& operator=(const ScreenDib&) = delete;
  ScreenDib(ScreenDib&& other) noexcept;
  ScreenDib& operator=(ScreenDib&&) = delete;
  ~ScreenDib();

  const std::uint8_t* Bits() const { return bits_; }

 private:
  ScreenDib(Screen& screen, GdiHandle bitmap, const std::uint8_t* bits);

  Screen* screen_;
  GdiHandle bitmap_;
  const std::uint8_t* bits_;
};

}  // namespace morrowlin
