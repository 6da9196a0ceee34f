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

class Win32Screen : public virtual Screen {
 private:
  static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<MonitorInfo>*>(data)->push_back(
        MonitorInfo{PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top},
                    MonitorDpi(monitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
  }

 public:
  PixelSize ScreenPixels() override {
    return PixelSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  std::vector<MonitorInfo> Monitors() override {
    std::vector<MonitorInfo> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
  }

  PixelRect VirtualScreen() override {
    return PixelRect{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }

  GdiHandle GetDC(WindowHandle window) override { return Raw(::GetDC(As<HWND>(window))); }

  int ReleaseDC(WindowHandle window, GdiHandle dc) override {
    return ::ReleaseDC(As<HWND>(window), As<HDC>(dc));
  }

  GdiHandle CreateCompatibleDC(GdiHandle dc) override {
    return Raw(::CreateCompatibleDC(As<HDC>(dc)));
  }

  GdiHandle CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header, std::uint32_t usage,
                             void** bits) override {
    const BITMAPINFO info = ToBitmapInfo(header);
    return Raw(::CreateDIBSection(As<HDC>(dc), &info, usage, bits, nullptr, 0));
  }

  GdiHandle SelectObject(GdiHandle dc, GdiHandle object) override {
    return Raw(::SelectObject(As<HDC>(dc), As<HGDIOBJ>(object)));
  }

  bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source,
              int sourceX, int sourceY, std::uint32_t rop) override {
    return ::BitBlt(As<HDC>(destination), x, y, width, height, As<HDC>(source), sourceX, sourceY,
                    rop) != FALSE;
  }

  bool DeleteObject(GdiHandle object) override {
    return ::DeleteObject(As<HGDIOBJ>(object)) != FALSE;
  }

  bool DeleteDC(GdiHandle dc) override { return ::DeleteDC(As<HDC>(dc)) != FALSE; }
};

}  // namespace morrowlin::win32
