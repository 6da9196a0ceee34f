// SPDX-License-Identifier: MIT
// The desktop's top-level windows and their controls, as the overlay records
// them before it covers them.
#pragma once

#include <optional>
#include <vector>

#include "platform/window_records.h"

namespace morrowlin::win32 {

// Top-most first (the order EnumWindows gives), each with its visible
// descendants. The compositor's frame bounds and cloaking are asked of
// dwmapi.dll where the system has it.
std::vector<WindowRecord> ListTopLevelWindows();

// The foreground window, unless it is the shell's desktop or taskbar, or is
// hidden, minimised or cloaked.
std::optional<ActiveWindowRecord> ForegroundWindowRecord();

}  // namespace morrowlin::win32
