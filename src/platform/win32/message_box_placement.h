// SPDX-License-Identifier: MIT
// Puts the next message box this thread opens over a rectangle of the
// desktop, on the monitor that shows it, whatever its owner: the system
// centres a box on its owner, and the overlay's window spans every monitor.
// Held for the call of MessageBoxW; the hook goes when the box is placed or
// when this is destroyed, whichever comes first.
#pragma once

#include <windows.h>

#include "core/pixel_types.h"

namespace morrowlin::win32 {

class MessageBoxPlacement {
 public:
  explicit MessageBoxPlacement(const PixelRect& over);
  ~MessageBoxPlacement();
  MessageBoxPlacement(const MessageBoxPlacement&) = delete;
  MessageBoxPlacement& operator=(const MessageBoxPlacement&) = delete;

 private:
  static LRESULT CALLBACK OnActivation(int code, WPARAM wParam, LPARAM lParam);
  void Place(HWND box);
  void Unhook();

  PixelRect over_;
  HHOOK hook_ = nullptr;
};

}  // namespace morrowlin::win32
