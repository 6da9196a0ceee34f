// SPDX-License-Identifier: MIT
// The windows-and-messages role: the system-wide hotkeys and the handler
// they reach, keeping a window on top, and the program's own
// message loop.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/os_types.h"
#include "platform/window_records.h"

namespace morrowlin {

class Windowing {
 public:
  virtual ~Windowing() = default;

  // The hotkeys that reach `window` go to `handler` and no further; every
  // other message to the window's own procedure as before. One handler per
  // desktop; the reason when the system refuses.
  virtual SystemResult HandleHotkeys(WindowHandle window, HotkeyHandler handler) = 0;
  // The window's own procedure again, for every message.
  virtual void StopHandlingHotkeys(WindowHandle window) = 0;
  // Destroys one of the program's own windows; the object it was made for
  // hears of nothing more, not even of the destruction.
  virtual void DestroyProgramWindow(WindowHandle window) = 0;

  virtual bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                              std::uint32_t virtualKey) = 0;
  virtual bool UnregisterHotKey(WindowHandle window, int id) = 0;

  virtual bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx,
                            int cy, std::uint32_t flags) = 0;
  // Dispatches the events waiting in the queue, then returns.
  virtual void ProcessPendingEvents() = 0;
  // Ends the program at once; windows are destroyed without further events.
  virtual void EndProgram() = 0;
  // The top-level windows, top-most first, with their controls, as the
  // system reports them; the shell's desktop windows are left out.
  virtual std::vector<WindowRecord> ListWindows() = 0;
  // The foreground window; nothing when there is none a capture could take:
  // the shell's desktop or taskbar, a hidden, minimised or cloaked window.
  virtual std::optional<ActiveWindowRecord> ActiveWindow() = 0;
};

}  // namespace morrowlin
