// SPDX-License-Identifier: MIT
// The program's bitmap info header as the system's BITMAPINFO.
#pragma once

#include <windows.h>

#include <cstring>

#include "core/bitmap_file.h"

namespace morrowlin::win32 {

// Copies each header field across one by one, since the program's header is its own type rather
// than the system's.
inline BITMAPINFO ToBitmapInfo(const BitmapInfoHeader& header) {
  BITMAPINFO info;
  // Zeroing first also clears the single bmiColors entry and any padding, which no field copy
  // below touches.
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
  return info;
}

}  // namespace morrowlin::win32
