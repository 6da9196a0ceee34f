// SPDX-License-Identifier: MIT
#include "platform/win32/guarded_call.h"

#include <string>

#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

void LogEscapedFailure(Diagnostics* log, const char* where, UINT message,
                       const char* what) noexcept {
  // Building the line allocates and can throw. The catch keeps the noexcept promise, since a throw
  // out of here would terminate the process.
  try {
    const std::string line =
        std::string(where) + ": message " + std::to_string(message) + " failed: " + what;
    if (log) {
      log->Log(line);
    } else {
      OutputDebugStringW(Utf8ToWide("Morrowlin: " + line + "\n").c_str());
    }
  } catch (...) {
    // Out of memory for the line itself: the short form still goes out.
    OutputDebugStringW(L"Morrowlin: a window message failed\n");
  }
}

LRESULT SafeAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  // FALSE here and -1 for WM_CREATE both make CreateWindowExW fail and return null, so a
  // half-built window is not kept.
  if (message == WM_NCCREATE) return FALSE;
  if (message == WM_CREATE) return -1;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace morrowlin::win32
