// Real windows and messages: each operation is the Win32 call of that name.
#pragma once

#include <windows.h>

#include <utility>

#include "platform/win32/handle_cast.h"
#include "platform/windowing.h"

namespace morrowlin::win32 {

class Win32Windowing : public virtual Windowing {
 public:
  Win32Windowing() = default;
  // The hooked window keeps the handler's address.
  Win32Windowing(const Win32Windowing&) = delete;
  Win32Windowing& operator=(const Win32Windowing&) = delete;

  ProcedureHandle HookProcedure(MessageHandler handler) override {
    hookHandler_ = std::move(handler);
    return Raw(&HookEntry);
  }

  ProcedureHandle SetWindowLongA(WindowHandle window, int index,
                                 ProcedureHandle procedure) override {
    const HWND hwnd = As<HWND>(window);
    const bool hooking = index == GWLP_WNDPROC && procedure == Raw(&HookEntry);
    // The handler is attached before the hook can receive its first message.
    if (hooking) SetPropW(hwnd, kHookHandlerProperty, &hookHandler_);
    const auto previous = static_cast<ProcedureHandle>(
        ::SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(procedure)));
    if (index == GWLP_WNDPROC && !hooking) RemovePropW(hwnd, kHookHandlerProperty);
    return previous;
  }

  MessageResult CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                std::uint32_t message, WParam wParam, LParam lParam) override {
    return ::CallWindowProcA(As<WNDPROC>(procedure), As<HWND>(window), message, wParam, lParam);
  }

  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override {
    return ::RegisterHotKey(As<HWND>(window), id, modifiers, virtualKey) != FALSE;
  }

  bool UnregisterHotKey(WindowHandle window, int id) override {
    return ::UnregisterHotKey(As<HWND>(window), id) != FALSE;
  }

  void EndProgram() override { ExitProcess(0); }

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
  // The window property through which the hook entry finds the handler of
  // the desktop that installed it.
  static constexpr wchar_t kHookHandlerProperty[] = L"MorrowlinHookHandler";

  static LRESULT CALLBACK HookEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* handler = static_cast<MessageHandler*>(GetPropW(window, kHookHandlerProperty));
    if (!handler || !*handler) return DefWindowProcW(window, message, wParam, lParam);
    return (*handler)(Raw(window), message, wParam, lParam);
  }

  MessageHandler hookHandler_;
};

}  // namespace morrowlin::win32
