// SPDX-License-Identifier: MIT
#include "platform/win32/win32_scrolling.h"

#include <windows.h>

namespace morrowlin::win32 {

bool Win32Scrolling::ScrollAt(Point at, int notches) {
  const POINT point{at.x, at.y};
  // The window under the point, control or not: the one the wheel would
  // reach with the pointer over it. A control that does not scroll hands the
  // message to its parent, as the system does with the user's wheel.
  const HWND window = WindowFromPoint(point);
  if (!window) return false;
  // The wheel's delta counts away from the user: towards the page's end is
  // negative.
  const int delta = -notches * WHEEL_DELTA;
  const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta)));
  const LPARAM lParam = MAKELPARAM(static_cast<WORD>(static_cast<short>(at.x)),
                                   static_cast<WORD>(static_cast<short>(at.y)));
  return PostMessageW(window, WM_MOUSEWHEEL, wParam, lParam) != FALSE;
}

}  // namespace morrowlin::win32
