#include "platform/win32/win32_screen.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/handle_cast.h"

namespace morrowlin::win32 {

PixelSize Win32Screen::ScreenPixels() {
  return PixelSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

GdiHandle Win32Screen::GetDC(WindowHandle window) { return Raw(::GetDC(As<HWND>(window))); }

int Win32Screen::ReleaseDC(WindowHandle window, GdiHandle dc) {
  return ::ReleaseDC(As<HWND>(window), As<HDC>(dc));
}

GdiHandle Win32Screen::CreateCompatibleDC(GdiHandle dc) {
  return Raw(::CreateCompatibleDC(As<HDC>(dc)));
}

GdiHandle Win32Screen::CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                         std::uint32_t usage, void** bits) {
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = header.biSize;
  info.bmiHeader.biWidth = header.biWidth;
  info.bmiHeader.biHeight = header.biHeight;
  info.bmiHeader.biPlanes = header.biPlanes;
  info.bmiHeader.biBitCount = header.biBitCount;
  info.bmiHeader.biCompression = header.biCompression;
  info.bmiHeader.biSizeImage = header.biSizeImage;
  info.bmiHeader.biXPelsPerMeter = header.biXPelsPerMeter;
  info.bmiHeader.biYPelsPerMeter = header.biYPelsPerMeter;
  info.bmiHeader.biClrUsed = header.biClrUsed;
  info.bmiHeader.biClrImportant = header.biClrImportant;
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
