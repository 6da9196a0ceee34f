// SPDX-License-Identifier: MIT
#include "platform/win32/win32_windowing.h"

namespace morrowlin::win32 {

// Subclasses the window so that WM_HOTKEY reaches `handler`. The Hook lives in this object, and
// its address is stored as a window property, which is how the static HookEntry finds it. Because
// hook_ is a single member, only one window can be served at a time.
SystemResult Win32Windowing::HandleHotkeys(WindowHandle window, HotkeyHandler handler) {
  const HWND hwnd = As<HWND>(window);
  hook_ = Hook{std::move(handler), nullptr};
  // The handler is attached before the hook can receive its first message.
  if (!SetPropW(hwnd, kHookProperty, &hook_)) return SystemResult::Failed(LastErrorText());
  // SetWindowLongPtr returns 0 both on failure and when the old value was 0; clearing the error
  // first means the error read below belongs to this call.
  SetLastError(0);
  const LONG_PTR previous = ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, Raw(&HookEntry));
  if (previous == 0) {
    const DWORD error = GetLastError();
    RemovePropW(hwnd, kHookProperty);
    return SystemResult::Failed(SystemErrorText(error));
  }
  // Until this is set, HookEntry sees no previous procedure and passes every message to
  // DefWindowProcW.
  hook_.previous = reinterpret_cast<WNDPROC>(previous);
  return {};
}

// The old window procedure is put back before the property is removed, so no message reaches
// HookEntry without its Hook.
void Win32Windowing::StopHandlingHotkeys(WindowHandle window) {
  const HWND hwnd = As<HWND>(window);
  if (hook_.previous) ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, Raw(hook_.previous));
  RemovePropW(hwnd, kHookProperty);
  hook_ = Hook{};
}

void Win32Windowing::DestroyProgramWindow(WindowHandle window) {
  const HWND hwnd = As<HWND>(window);
  // Capture is released before the window is destroyed.
  if (GetCapture() == hwnd) ReleaseCapture();
  // The program's windows find their object through GWLP_USERDATA.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd);
}

bool Win32Windowing::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                    std::uint32_t virtualKey) {
  return ::RegisterHotKey(As<HWND>(window), id, modifiers, virtualKey) != FALSE;
}

bool Win32Windowing::UnregisterHotKey(WindowHandle window, int id) {
  return ::UnregisterHotKey(As<HWND>(window), id) != FALSE;
}

// Ends the process at once with exit code 0; destructors and pending messages do not run.
void Win32Windowing::EndProgram() { ExitProcess(0); }

std::vector<WindowRecord> Win32Windowing::ListWindows() { return ListTopLevelWindows(); }

std::optional<ActiveWindowRecord> Win32Windowing::ActiveWindow() {
  return ForegroundWindowRecord();
}

bool Win32Windowing::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y,
                                  int cx, int cy, std::uint32_t flags) {
  return ::SetWindowPos(As<HWND>(window), As<HWND>(insertAfter), x, y, cx, cy, flags) != FALSE;
}

// Empties the queue without waiting. A WM_QUIT taken here is posted again, so the main loop still
// sees it and ends.
void Win32Windowing::ProcessPendingEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The one static procedure for every hooked window; each window's state comes from the property
// set in HandleHotkeys. Messages other than WM_HOTKEY go to the previous procedure through
// CallWindowProcA.
LRESULT CALLBACK Win32Windowing::HookEntry(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  const auto* hook = static_cast<const Hook*>(GetPropW(window, kHookProperty));
  if (!hook || !hook->previous) return DefWindowProcW(window, message, wParam, lParam);
  if (message != WM_HOTKEY)
    return ::CallWindowProcA(hook->previous, window, message, wParam, lParam);
  // A hotkey is never handed on; a handler that fails must not unwind
  // through the system's dispatch.
  return GuardedCall(nullptr, "hotkey", window, message, wParam, lParam, [&]() -> LRESULT {
    // wParam is the id the hotkey was registered under with RegisterHotKey.
    if (hook->handler) hook->handler(wParam);
    return 0;
  });
}

}  // namespace morrowlin::win32
