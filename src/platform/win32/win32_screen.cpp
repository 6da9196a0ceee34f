// SPDX-License-Identifier: MIT
#include "platform/win32/win32_screen.h"

#include <cstring>

#include "platform/win32/bitmap_info.h"
#include "platform/win32/dpi.h"
#include "platform/win32/handle_cast.h"

namespace morrowlin::win32 {

// Called by EnumDisplayMonitors once per monitor, with `data` being the vector that Monitors
// passed in. A monitor whose info cannot be read is skipped, and TRUE is still returned so the
// remaining monitors are listed.
BOOL CALLBACK Win32Screen::AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  // rcMonitor holds the right and bottom edges, which are turned into a width and height; for
  // example, left 1920 and right 3840 give width 1920.
  const RECT& r = info.rcMonitor;
  reinterpret_cast<std::vector<MonitorInfo>*>(data)->push_back(
      MonitorInfo{PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top}, MonitorDpi(monitor),
                  (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

// Lists the monitors in the system's enumeration order; the list is empty if enumeration fails.
std::vector<MonitorInfo> Win32Screen::Monitors() {
  std::vector<MonitorInfo> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// The box around all monitors; its origin is negative when a monitor lies left of or above the
// primary one.
PixelRect Win32Screen::VirtualScreen() {
  return PixelRect{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                   GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Each wrapper below converts the program's handle types to Win32 ones and back, and turns a BOOL
// result into bool.
GdiHandle Win32Screen::GetDC(WindowHandle window) { return Raw(::GetDC(As<HWND>(window))); }

int Win32Screen::ReleaseDC(WindowHandle window, GdiHandle dc) {
  return ::ReleaseDC(As<HWND>(window), As<HDC>(dc));
}

GdiHandle Win32Screen::CreateCompatibleDC(GdiHandle dc) {
  return Raw(::CreateCompatibleDC(As<HDC>(dc)));
}

// The header is rebuilt as a BITMAPINFO; no file mapping is passed, so the system allocates the
// pixel memory and reports it through `bits`.
GdiHandle Win32Screen::CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                        std::uint32_t usage, void** bits) {
  const BITMAPINFO info = ToBitmapInfo(header);
  return Raw(::CreateDIBSection(As<HDC>(dc), &info, usage, bits, nullptr, 0));
}

GdiHandle Win32Screen::SelectObject(GdiHandle dc, GdiHandle object) {
  return Raw(::SelectObject(As<HDC>(dc), As<HGDIOBJ>(object)));
}

bool Win32Screen::BitBlt(GdiHandle destination, int x, int y, int width, int height,
                         GdiHandle source, int sourceX, int sourceY, std::uint32_t rop) {
  return ::BitBlt(As<HDC>(destination), x, y, width, height, As<HDC>(source), sourceX, sourceY,
                  rop) != FALSE;
}

bool Win32Screen::DeleteObject(GdiHandle object) {
  return ::DeleteObject(As<HGDIOBJ>(object)) != FALSE;
}

bool Win32Screen::DeleteDC(GdiHandle dc) { return ::DeleteDC(As<HDC>(dc)) != FALSE; }

}  // namespace morrowlin::win32
