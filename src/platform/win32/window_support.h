// What the program's real windows share: registering their classes and
// running a window modally.
#pragma once

#include <windows.h>

namespace morrowlin::win32 {

// Registers a window class once per process; true when it is registered.
bool RegisterWindowClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                             UINT style = 0, HICON icon = nullptr, HBRUSH background = nullptr);

// Dispatches messages, those of every other window included (hotkeys keep
// arriving), until `done` is set. Keyboard navigation between the controls
// of `dialog`, if given. A quit request ends the loop and is passed on.
void RunModalLoop(const bool& done, HWND dialog = nullptr);

}  // namespace morrowlin::win32
