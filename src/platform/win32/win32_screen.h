// The real screen: each operation is the Win32 call of that name.
#pragma once

#include "platform/screen.h"

namespace morrowlin::win32 {

class Win32Screen : public virtual Screen {
 public:
  PixelSize ScreenPixels() override;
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
