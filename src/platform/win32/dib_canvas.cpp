// SPDX-License-Identifier: MIT
#include "platform/win32/dib_canvas.h"

#include "core/bitmap_file.h"
#include "platform/win32/bitmap_info.h"

namespace morrowlin::win32 {

// bits_ is declared before bitmap_, so Make's write to it is not overwritten by its initialiser.
// Destruction runs in reverse: selected_, then bitmap_, then dc_.
DibCanvas::DibCanvas(int width, int height)
    : dc_(CreateCompatibleDC(nullptr)),
      bitmap_(Make(dc_.get(), width, height)),
      selected_(dc_.get(), bitmap_.get()) {}

// Returns no bitmap and leaves bits_ null on a missing DC or a non-positive size, so the canvas
// tests false.
HBITMAP DibCanvas::Make(HDC dc, int width, int height) {
  if (!dc || width <= 0 || height <= 0) return nullptr;
  const BITMAPINFO info = ToBitmapInfo(Make32BitTopDownInfoHeader(width, height));
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
}

}  // namespace morrowlin::win32
