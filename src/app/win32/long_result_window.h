// SPDX-License-Identifier: MIT
// The window with a long capture's result: the picture scaled to the
// screen's height (the wheel scrolls what does not fit), and 保存, 复制,
// 贴图 and 取消.
#pragma once

#include "core/pixel_strips.h"
#include "core/pixel_types.h"
#include "platform/win32/win32_desktop.h"
#include "shell/pin_windows.h"

namespace morrowlin::win32 {

// Shows `strips`, the capture of `region`, until the user has done with it;
// a pin of it opens at the region's top-left.
void RunLongResult(Win32Desktop& desktop, PixelStrips strips, const PixelRect& region,
                   PinWindows& pins);

}  // namespace morrowlin::win32
