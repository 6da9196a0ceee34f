// SPDX-License-Identifier: MIT
#include "app/win32/back_buffer.h"

#include <utility>

#include "core/bitmap_file.h"
#include "platform/win32/bitmap_info.h"

namespace morrowlin::win32 {

BackBuffer::~BackBuffer() {
  // The bitmap is deselected before either goes.
  if (dc_) SelectObject(dc_.get(), previous_);
}

HDC BackBuffer::Get(HWND window) {
  if (dc_) return dc_.get();
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return nullptr;
  MemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc) return nullptr;
  const BITMAPINFO info = ToBitmapInfo(Make32BitTopDownInfoHeader(width, height));
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return nullptr;
  previous_ = SelectObject(dc.get(), bitmap.get());
  bitmap_ = std::move(bitmap);
  dc_ = std::move(dc);
  return dc_.get();
}

}  // namespace morrowlin::win32
