// SPDX-License-Identifier: MIT
// What the program's real windows share: registering their classes and
// running a window modally.
#pragma once

#include <windows.h>

#include "platform/win32/guarded_call.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

// The object a window was created for: handed over as lpCreateParams, kept
// in GWLP_USERDATA from WM_NCCREATE on. Null for the messages before that
// and after the object let go with ReleaseAttachedObject.
template <typename T>
T* AttachedObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window no longer hands its messages to its object.
inline void ReleaseAttachedObject(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

// The window procedure of a window whose messages go to an object of type T,
// handed over at creation: `handle` runs guarded, with the object's
// `MessageLog()` and `kMessagesOf` naming where a failure came from. The
// messages before the object is attached go to the system. At WM_NCDESTROY
// the window lets go of its object, and `handle` still sees that message to
// forget the window.
template <typename T, LRESULT (T::*handle)(HWND, UINT, WPARAM, LPARAM) = &T::OnMessage>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  T* object = AttachedObject<T>(window, message, lParam);
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) ReleaseAttachedObject(window);
  return GuardedCall(object->MessageLog(), T::kMessagesOf, window, message, wParam, lParam,
                     [&] { return (object->*handle)(window, message, wParam, lParam); });
}

// The top-level window that `window` belongs to when that one is of class
// `className`; null otherwise. The message loop uses it to find the program
// window a key message is meant for, whichever of its controls has the focus.
HWND RootWindowOfClass(HWND window, const wchar_t* className);

// The modifier keys held during the message being handled, as the window
// handlers count them (core/input_state.h).
int HeldModifiers();

// The system's message font at `dpi`: the system describes it at its own
// resolution, which the monitor's may exceed.
GdiObject<HFONT> MessageFont(int dpi);

// Registers a window class once per process; true when it is registered.
bool RegisterWindowClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                             UINT style = 0, HICON icon = nullptr, HBRUSH background = nullptr,
                             HCURSOR cursor = nullptr);

// Dispatches messages, those of every other window included (hotkeys keep
// arriving), until `done` is set. Keyboard navigation between the controls
// of `dialog`, if given. A quit request ends the loop and is passed on.
void RunModalLoop(const bool& done, HWND dialog = nullptr);

}  // namespace morrowlin::win32
