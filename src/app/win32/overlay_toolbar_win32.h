// SPDX-License-Identifier: MIT
// The overlay's toolbar as child windows: one owner-drawn button per
// command, whose window text is its name (screen readers and scripts find
// it by that), with a tooltip naming its key.
#pragma once

#include <windows.h>

#include <vector>

#include "capture/overlay/overlay_commands.h"
#include "capture/overlay/overlay_session.h"
#include "platform/win32/system_module.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class OverlayToolbar {
 public:
  // The buttons are made hidden; their ids are kFirstButtonId onwards in the
  // order of kToolbarCommands.
  OverlayToolbar(HWND overlay, Point origin);
  OverlayToolbar(const OverlayToolbar&) = delete;
  OverlayToolbar& operator=(const OverlayToolbar&) = delete;
  ~OverlayToolbar();

  static constexpr int kFirstButtonId = 100;
  // The command of a button id; null for another id.
  static const CommandRow* CommandOf(int id);

  // Moves, shows or hides the buttons as the scene places them, greys undo
  // and redo when there is nothing to take back or bring back, and redraws
  // the pressed tool, the colour and the width.
  void Show(const OverlayScene& scene);
  // The button of `command`, or null.
  HWND Button(OverlayCommand command) const;
  // Draws a button (WM_DRAWITEM).
  void Draw(const DRAWITEMSTRUCT& item, const OverlayScene& scene) const;

 private:
  // The common controls (the tooltips' class) come from the system folder at
  // run time, not as an import: an import is loaded before the program
  // restricts where DLLs come from, and comctl32 brings uxtheme.dll with it,
  // which a copy beside the program would then replace. First, so that it is
  // released after every window of its class.
  SystemModule commonControls_{L"comctl32.dll"};
  Point origin_;
  std::vector<HWND> buttons_;
  HWND tooltips_ = nullptr;
  bool shown_ = false;
};

}  // namespace morrowlin::win32
