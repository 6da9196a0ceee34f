// SPDX-License-Identifier: MIT
#include "platform/win32/dpi.h"

#include "platform/win32/system_module.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// MDT_EFFECTIVE_DPI of GetDpiForMonitor.
constexpr int kEffectiveDpi = 0;
// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));

// Finds a function only in a module already loaded; null when the module is not loaded or lacks
// the export.
template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  return ExportedFunction<Function>(GetModuleHandleW(module), name);
}

}  // namespace

// USER_DEFAULT_SCREEN_DPI (96) when no screen DC can be had; the vertical resolution otherwise.
int SystemDpi() {
  const ScreenDC screen(GetDC(nullptr));
  return screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
}

int MonitorDpi(HMONITOR monitor) {
  // shcore is not loaded by every program; it comes from the system folder
  // only, as every library the program loads.
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  // Static: loaded on the first call and kept for the run; a failed load is not tried again.
  static const HMODULE shcore =
      LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (shcore) {
    const auto getDpi = ExportedFunction<GetDpiForMonitorFunction>(shcore, "GetDpiForMonitor");
    UINT x = 0, y = 0;
    // Only the vertical resolution is used; a zero is treated like a failure.
    if (getDpi && SUCCEEDED(getDpi(monitor, kEffectiveDpi, &x, &y)) && y != 0) {
      return static_cast<int>(y);
    }
  }
  return SystemDpi();
}

int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  if (const auto getDpi = Lookup<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow")) {
    // A zero answer, such as for a window the system does not know, falls back to the system
    // resolution.
    if (const UINT dpi = getDpi(window)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

void BecomePerMonitorDpiAware() {
  using SetContextFunction = BOOL(WINAPI*)(HANDLE);
  if (const auto setContext =
          Lookup<SetContextFunction>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    // When the version 2 context is missing or refused, falls back to system-wide awareness.
    if (setContext(kPerMonitorAwareV2)) return;
  }
  SetProcessDPIAware();
}

}  // namespace morrowlin::win32
