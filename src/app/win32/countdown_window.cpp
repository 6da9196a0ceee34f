// SPDX-License-Identifier: MIT
#include "app/win32/countdown_window.h"

#include <string>

#include "app/win32/window_support.h"
#include "core/fixed_names.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// This window's only timer; WM_TIMER checks this id before telling the main window, so other timer
// ids pass without effect.
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMilliseconds = 1000;
// The window's size and how far from the pointer it stands, clear of the
// pointer's own picture.
constexpr int kWidth = 44;
constexpr int kHeight = 32;
constexpr int kPointerOffset = 20;
constexpr COLORREF kBackground = RGB(255, 250, 205);
constexpr COLORREF kDigits = RGB(0, 0, 0);
// The windows below repaint what the countdown covered before the overlay
// freezes the screen; those of other programs do so through their own
// message queues.
constexpr DWORD kRepaintWaitMilliseconds = 100;

}  // namespace

// Called for each second left. The first call makes the window and starts its timer, and every
// call moves it beside the pointer and repaints the number.
void Win32Countdown::Show(int secondsLeft) {
  secondsLeft_ = secondsLeft;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!window_) {
    if (!RegisterWindowClassOnce(instance, kCountdownClass, ObjectWindowProc<Win32Countdown>, 0,
                                 nullptr, nullptr, LoadCursorW(nullptr, IDC_HAND))) {
      // window_ stays null on either failure, so the next call tries again.
      log_.Log("countdown: the window class could not be registered: " + LastErrorText());
      return;
    }
    // WS_EX_NOACTIVATE leaves the keyboard focus with the window the user was in, and `this` goes
    // in as the creation data for ObjectWindowProc.
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCountdownClass,
                              L"", WS_POPUP | WS_BORDER, 0, 0, kWidth, kHeight, nullptr, nullptr,
                              instance, this);
    if (!window_) {
      log_.Log("countdown: the window could not be made: " + LastErrorText());
      return;
    }
    // Without the timer the window still shows, but no tick ever comes from it.
    if (SetTimer(window_, kTickTimer, kTickMilliseconds, nullptr) == 0) {
      log_.Log("countdown: no timer: " + LastErrorText());
    }
  }
  POINT pointer{};
  GetCursorPos(&pointer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // When the monitor cannot be queried, the whole virtual screen bounds the placement instead.
  if (!GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    monitor.rcMonitor = RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                             top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }
  const RECT& bounds = monitor.rcMonitor;
  // The window goes kPointerOffset away from the pointer and is kept within the monitor's
  // rectangle.
  const PixelRect place = PlaceCountdown(
      Point{pointer.x, pointer.y}, PixelSize{kWidth, kHeight}, kPointerOffset,
      PixelRect{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top});
  SetWindowPos(window_, HWND_TOPMOST, place.x, place.y, place.w, place.h,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Needed when the window is already shown, so that the new secondsLeft_ is painted.
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32Countdown::Hide() {
  if (!window_) return;
  const HWND window = window_;
  // Cleared before the window is destroyed, so a call made meanwhile finds no window and returns.
  window_ = nullptr;
  RECT covered{};
  // Taken while the handle is still valid, before DestroyWindow.
  GetWindowRect(window, &covered);
  KillTimer(window, kTickTimer);
  ReleaseAttachedObject(window);
  DestroyWindow(window);
  // Runs after the destroy, so the covered area no longer lies under the countdown when it is
  // repainted.
  RedrawWindow(nullptr, &covered, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(kRepaintWaitMilliseconds);
}

LRESULT Win32Countdown::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click on the window does not take the focus from the window in front.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
      app_.CancelDelay();
      return 0;
    case WM_TIMER:
      // The main window decides; it may hide this window and open the
      // overlay before it returns.
      if (wParam == kTickTimer) app_.OnDelayTick();
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Win32Countdown::Paint(HWND window) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  const GdiObject<HBRUSH> background(CreateSolidBrush(kBackground));
  FillRect(dc, &client, background.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kDigits);
  // The number from the latest Show, centred in the client area.
  const std::wstring digits = std::to_wstring(secondsLeft_);
  DrawTextW(dc, digits.c_str(), static_cast<int>(digits.size()), &client,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(window, &paint);
}

}  // namespace morrowlin::win32
