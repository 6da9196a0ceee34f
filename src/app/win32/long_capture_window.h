// SPDX-License-Identifier: MIT
// The long capture's windows: the border around the rectangle and the bar
// beside it while the capture runs, then the window with the result.
#pragma once

#include "core/pixel_types.h"
#include "platform/win32/win32_desktop.h"
#include "shell/pin_windows.h"

namespace morrowlin::win32 {

// Runs a long capture of `region` (desktop pixels) until 完成 (or Enter),
// then shows the result; 取消 (or Esc) ends it with nothing kept. Returns
// once every window of it is gone.
void RunLongCapture(Win32Desktop& desktop, const PixelRect& region, PinWindows& pins);

}  // namespace morrowlin::win32
