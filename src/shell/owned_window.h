// SPDX-License-Identifier: MIT
// Running one of the program's own windows (the overlay, the settings
// window) so that it never outlives the objects it hands its messages to.
#pragma once

#include "platform/windowing.h"

namespace morrowlin {

// Destroys a window of the program when it goes out of scope.
class WindowOwner {
 public:
  WindowOwner(Windowing& windowing, WindowHandle window) : windowing_(windowing), window_(window) {}
  WindowOwner(const WindowOwner&) = delete;
  WindowOwner& operator=(const WindowOwner&) = delete;
  ~WindowOwner() { windowing_.DestroyProgramWindow(window_); }

 private:
  Windowing& windowing_;
  WindowHandle window_;
};

// Runs `body` (load, show, the modal loop) for `window`, which the caller
// made for objects declared before this call. On every way out, a load that
// throws included, the window is destroyed here, before those objects go;
// the exception then goes on to the caller.
template <typename Body>
void RunInOwnedWindow(Windowing& windowing, WindowHandle window, Body&& body) {
  const WindowOwner owner(windowing, window);
  body();
}

}  // namespace morrowlin
