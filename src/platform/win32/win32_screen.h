// SPDX-License-Identifier: MIT
// The real screen: each operation is the Win32 call of that name.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/screen.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/dpi.h"
#include "platform/win32/handle_cast.h"

namespace morrowlin::win32 {

// Passes each Screen operation straight to the Win32 function of the same name, converting only
// handle and struct types. It keeps no state of its own.
class Win32Screen : public virtual Screen {
 private:
  // Static because the enumeration callback receives no object; the vector being filled arrives
  // through its LPARAM.
  static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data);

 public:
  std::vector<MonitorInfo> Monitors() override;
  PixelRect VirtualScreen() override;
  GdiHandle GetDC(WindowHandle window) override;
  int ReleaseDC(WindowHandle window, GdiHandle dc) override;
  GdiHandle CreateCompatibleDC(GdiHandle dc) override;
  GdiHandle CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header, std::uint32_t usage,
                             void** bits) override;
  GdiHandle SelectObject(GdiHandle dc, GdiHandle object) override;
  bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source,
              int sourceX, int sourceY, std::uint32_t rop) override;
  bool DeleteObject(GdiHandle object) override;
  bool DeleteDC(GdiHandle dc) override;
};

}  // namespace morrowlin::win32
