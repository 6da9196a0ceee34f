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

  SystemResult HandleHotkeys(WindowHandle window, HotkeyHandler handler) override;
  void StopHandlingHotkeys(WindowHandle window) override;
  void DestroyProgramWindow(WindowHandle window) override;
  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override;
  bool UnregisterHotKey(WindowHandle window, int id) override;
  void EndProgram() override;
  std::vector<WindowRecord> ListWindows() override;
  std::optional<ActiveWindowRecord> ActiveWindow() override;
  bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  void ProcessPendingEvents() override;

 private:
  struct Hook {
    HotkeyHandler handler;
    WNDPROC previous = nullptr;
  };

  // The window property through which the hook entry finds the hook of the
  // desktop that installed it.
  static constexpr wchar_t kHookProperty[] = L"MorrowlinHookHandler";

  static LRESULT CALLBACK HookEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Hook hook_;
};

}  // namespace morrowlin::win32
