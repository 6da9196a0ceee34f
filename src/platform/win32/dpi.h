// SPDX-License-Identifier: MIT
// Display resolutions, asked of the system in the way each Windows version
// can answer: per monitor and per window where the system knows them (looked
// up at run time, so that older Windows still start), else the system's one
// resolution.
#pragma once

#include <windows.h>

namespace morrowlin::win32 {

// The resolution of `monitor` in dots per inch.
int MonitorDpi(HMONITOR monitor);
// The resolution of the monitor `window` is on.
int WindowDpi(HWND window);
// The one resolution of the whole system.
int SystemDpi();

// Asks to be told every monitor's true pixels (per-monitor aware, version 2
// where the system has it); the manifest says the same, this covers systems
// that ignore it.
void BecomePerMonitorDpiAware();

}  // namespace morrowlin::win32
