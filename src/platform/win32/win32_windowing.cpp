#include "platform/win32/win32_windowing.h"

#include <windows.h>

#include <utility>

#include "platform/win32/handle_cast.h"

namespace morrowlin::win32 {

namespace {

// The window property through which the hook entry finds the handler of the
// desktop that installed it.
constexpr wchar_t kHookHandlerProperty[] = L"MorrowlinHookHandler";

LRESULT CALLBACK HookEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* handler = static_cast<MessageHandler*>(GetPropW(window, kHookHandlerProperty));
  if (!handler || !*handler) return DefWindowProcW(window, message, wParam, lParam);
  return (*handler)(Raw(window), message, wParam, lParam);
}

}  // namespace

ProcedureHandle Win32Windowing::HookProcedure(MessageHandler handler) {
  hookHandler_ = std::move(handler);
  return Raw(&HookEntry);
}

ProcedureHandle Win32Windowing::SetWindowLongA(WindowHandle window, int index,
                                               ProcedureHandle procedure) {
  const HWND hwnd = As<HWND>(window);
  const bool hooking = index == GWLP_WNDPROC && procedure == Raw(&HookEntry);
  // The handler is attached before the hook can receive its first message.
  if (hooking) SetPropW(hwnd, kHookHandlerProperty, &hookHandler_);
  const auto previous = static_cast<ProcedureHandle>(
      ::SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(procedure)));
  if (index == GWLP_WNDPROC && !hooking) RemovePropW(hwnd, kHookHandlerProperty);
  return previous;
}

MessageResult Win32Windowing::CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                            std::uint32_t message, WParam wParam,
                                            LParam lParam) {
  return ::CallWindowProcA(As<WNDPROC>(procedure), As<HWND>(window), message, wParam, lParam);
}

bool Win32Windowing::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                  std::uint32_t virtualKey) {
  return ::RegisterHotKey(As<HWND>(window), id, modifiers, virtualKey) != FALSE;
}

bool Win32Windowing::UnregisterHotKey(WindowHandle window, int id) {
  return ::UnregisterHotKey(As<HWND>(window), id) != FALSE;
}

void Win32Windowing::EndProgram() { ExitProcess(0); }

bool Win32Windowing::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y,
                                int cx, int cy, std::uint32_t flags) {
  return ::SetWindowPos(As<HWND>(window), As<HWND>(insertAfter), x, y, cx, cy, flags) != FALSE;
}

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

}  // namespace morrowlin::win32
