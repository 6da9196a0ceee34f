// SPDX-License-Identifier: MIT
#include "app/win32/window_support.h"

#include <cstring>
#include <cwchar>
#include <iterator>

#include "core/input_state.h"
#include "platform/win32/dpi.h"

namespace morrowlin::win32 {

// The structure is zeroed and cbSize set before the query. The message font's height, which the
// system gives at SystemDpi(), is rescaled to `dpi`, so -12 at 96 becomes -18 at 144.
GdiObject<HFONT> MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics;
  std::memset(&metrics, 0, sizeof metrics);
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
  return GdiObject<HFONT>(CreateFontIndirectW(&metrics.lfMessageFont));
}

// When GetClassInfoExW finds the name already registered for `instance`, true is returned at once
// and the procedure, style and other arguments given are not applied. A null cursor falls back to
// the arrow.
bool RegisterWindowClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style,
                             HICON icon, HBRUSH background, HCURSOR cursor) {
  WNDCLASSEXW windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(instance, name, &windowClass)) return true;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0;
}

HWND RootWindowOfClass(HWND window, const wchar_t* className) {
  if (!window) return nullptr;
  // GA_ROOT climbs from a control to its top-level window, and only that window's class name is
  // compared.
  const HWND root = GetAncestor(window, GA_ROOT);
  if (!root) return nullptr;
  wchar_t name[64] = {};
  if (GetClassNameW(root, name, static_cast<int>(std::size(name))) == 0) return nullptr;
  return std::wcscmp(name, className) == 0 ? root : nullptr;
}

int HeldModifiers() {
  int held = 0;
  // GetKeyState is negative while the key is down, as of the message being processed rather than
  // the live keyboard.
  if (GetKeyState(VK_SHIFT) < 0) held |= kShiftHeld;
  if (GetKeyState(VK_CONTROL) < 0) held |= kCtrlHeld;
  if (GetKeyState(VK_MENU) < 0) held |= kAltHeld;
  return held;
}

void RunModalLoop(const bool& done, HWND dialog) {
  MSG message;
  while (!done) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns 0 on WM_QUIT and -1 on error. A quit is posted again with its exit code
    // so the outer loop ends too, while an error just returns.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (dialog && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace morrowlin::win32
