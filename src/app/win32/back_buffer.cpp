// SPDX-License-Identifier: MIT
#include "app/win32/back_buffer.h"

namespace morrowlin::win32 {

HDC BackBuffer::Get(HWND window) {
  // A canvas that was made is reused at its first size; one that failed to be made is tried again
  // on the next call.
  if (canvas_ && *canvas_) return canvas_->dc();
  RECT client{};
  GetClientRect(window, &client);
  canvas_.emplace(client.right - client.left, client.bottom - client.top);
  return *canvas_ ? canvas_->dc() : nullptr;
}

}  // namespace morrowlin::win32
