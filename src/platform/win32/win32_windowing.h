// SPDX-License-Identifier: MIT
// Real windows and messages: hotkeys reach their handler through the main
// window's replaced procedure; every other operation is the Win32 call of
// that name.
#pragma once

#include <windows.h>

#include <utility>

#include "platform/win32/guarded_call.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/window_list.h"
#include "platform/windowing.h"

namespace morrowlin::win32 {

class Win32Windowing : public virtual Windowing {
 public:
  Win32Windowing() = default;
  // The hooked window keeps the handler's address.
  Win32Windowing(const Win32Windowing&) = delete;
  Win32Windowing& operator=(const Win32Windowing&) = delete;

  SystemResult HandleHotkeys(WindowHandle window, HotkeyHandler handler) override {
    const HWND hwnd = As<HWND>(window);
    hook_ = Hook{std::move(handler), nullptr};
    // The handler is attached before the hook can receive its first message.
    if (!SetPropW(hwnd, kHookProperty, &hook_)) return SystemResult::Failed(LastErrorText());
    SetLastError(0);
    const LONG_PTR previous = ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, Raw(&HookEntry));
    if (previous == 0) {
      const DWORD error = GetLastError();
      RemovePropW(hwnd, kHookProperty);
      return SystemResult::Failed(SystemErrorText(error));
    }
    hook_.previous = reinterpret_cast<WNDPROC>(previous);
    return {};
  }

  void StopHandlingHotkeys(WindowHandle window) override {
    const HWND hwnd = As<HWND>(window);
    if (hook_.previous) ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, Raw(hook_.previous));
    RemovePropW(hwnd, kHookProperty);
    hook_ = Hook{};
  }

  void DestroyProgramWindow(WindowHandle window) override {
    const HWND hwnd = As<HWND>(window);
    if (GetCapture() == hwnd) ReleaseCapture();
    // The program's windows find their object through GWLP_USERDATA.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
  }

  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override {
    return ::RegisterHotKey(As<HWND>(window), id, modifiers, virtualKey) != FALSE;
  }

  bool UnregisterHotKey(WindowHandle window, int id) override {
    return ::UnregisterHotKey(As<HWND>(window), id) != FALSE;
  }

  void EndProgram() override { ExitProcess(0); }
  std::vector<WindowRecord> ListWindows() override { return ListTopLevelWindows(); }

  bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override {
    return ::SetWindowPos(As<HWND>(window), As<HWND>(insertAfter), x, y, cx, cy, flags) != FALSE;
  }

  void ProcessPendingEvents() override {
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

 private:
  struct Hook {
    HotkeyHandler handler;
    WNDPROC previous = nullptr;
  };

  // The window property through which the hook entry finds the hook of the
  // desktop that installed it.
  static constexpr wchar_t kHookProperty[] = L"MorrowlinHookHandler";

  static LRESULT CALLBACK HookEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* hook = static_cast<const Hook*>(GetPropW(window, kHookProperty));
    if (!hook || !hook->previous) return DefWindowProcW(window, message, wParam, lParam);
    if (message != WM_HOTKEY)
      return ::CallWindowProcA(hook->previous, window, message, wParam, lParam);
    // A hotkey is never handed on; a handler that fails must not unwind
    // through the system's dispatch.
    return GuardedCall(nullptr, "hotkey", window, message, wParam, lParam, [&]() -> LRESULT {
      if (hook->handler) hook->handler(wParam);
      return 0;
    });
  }

  Hook hook_;
};

}  // namespace morrowlin::win32
