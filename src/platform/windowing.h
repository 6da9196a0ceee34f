// The windows-and-messages role: replacing a window's procedure, the
// system-wide hotkeys, keeping a window on top, and the program's own
// message loop.
#pragma once

#include <cstdint>

#include "platform/os_types.h"

namespace morrowlin {

class Windowing {
 public:
  virtual ~Windowing() = default;

  // The procedure address that routes a window's messages to `handler`, to be
  // installed with SetWindowLongA. One handler per desktop; a second call
  // replaces the first.
  virtual ProcedureHandle HookProcedure(MessageHandler handler) = 0;
  // SetWindowLongA(window, GWL_WNDPROC, procedure): the previous procedure.
  virtual ProcedureHandle SetWindowLongA(WindowHandle window, int index,
                                         ProcedureHandle procedure) = 0;
  virtual MessageResult CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                        std::uint32_t message, WParam wParam, LParam lParam) = 0;

  virtual bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                              std::uint32_t virtualKey) = 0;
  virtual bool UnregisterHotKey(WindowHandle window, int id) = 0;

  virtual bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx,
                            int cy, std::uint32_t flags) = 0;
  // Dispatches the events waiting in the queue, then returns.
  virtual void ProcessPendingEvents() = 0;
  // Ends the program at once; windows are destroyed without further events.
  virtual void EndProgram() = 0;
};

}  // namespace morrowlin
