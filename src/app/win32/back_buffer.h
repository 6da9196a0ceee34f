// SPDX-License-Identifier: MIT
// A 32-bit top-down picture the size of a window, made the first time it is
// needed: the overlay draws its marks over the picture there and copies the
// result to the window, so that nothing flickers.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/win32/dib_canvas.h"

namespace morrowlin::win32 {

class BackBuffer {
 public:
  // The buffer's device context, the size of `window`'s client area, made on
  // first use; null when it cannot be.
  HDC Get(HWND window);

 private:
  std::optional<DibCanvas> canvas_;
};

}  // namespace morrowlin::win32
