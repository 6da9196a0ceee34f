// SPDX-License-Identifier: MIT
// The screen role: its size, device contexts and bitmaps, as the capture
// code copies pixels off the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap_file.h"
#include "core/handles.h"
#include "core/pixel_types.h"

namespace morrowlin {

class Screen {
 public:
  virtual ~Screen() = default;

  // Every monitor, read anew at each call (one may have been plugged in or
  // its resolution changed), in no particular order.
  virtual std::vector<MonitorInfo> Monitors() = 0;
  // The rectangle spanning every monitor, in desktop coordinates.
  virtual PixelRect VirtualScreen() = 0;

  virtual GdiHandle GetDC(WindowHandle window) = 0;  // window 0: the screen
  virtual int ReleaseDC(WindowHandle window, GdiHandle dc) = 0;
  virtual GdiHandle CreateCompatibleDC(GdiHandle dc) = 0;
  // A device-independent bitmap; `bits` receives the address of its pixels.
  virtual GdiHandle CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                     std::uint32_t usage, void** bits) = 0;
  virtual GdiHandle SelectObject(GdiHandle dc, GdiHandle object) = 0;
  virtual bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source,
                      int sourceX, int sourceY, std::uint32_t rop) = 0;
  virtual bool DeleteObject(GdiHandle object) = 0;
  virtual bool DeleteDC(GdiHandle dc) = 0;
};

}  // namespace morrowlin
