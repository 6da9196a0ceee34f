// Real windows and messages: each operation is the Win32 call of that name.
#pragma once

#include "platform/windowing.h"

namespace morrowlin::win32 {

class Win32Windowing : public virtual Windowing {
 public:
  Win32Windowing() = default;
  // The hooked window keeps the handler's address.
  Win32Windowing(const Win32Windowing&) = delete;
  Win32Windowing& operator=(const Win32Windowing&) = delete;

  ProcedureHandle HookProcedure(MessageHandler handler) override;
  ProcedureHandle SetWindowLongA(WindowHandle window, int index,
                                 ProcedureHandle procedure) override;
  MessageResult CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                std::uint32_t message, WParam wParam, LParam lParam) override;
  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override;
  bool UnregisterHotKey(WindowHandle window, int id) override;
  bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  void ProcessPendingEvents() override;
  void EndProgram() override;

 private:
  MessageHandler hookHandler_;
};

}  // namespace morrowlin::win32
