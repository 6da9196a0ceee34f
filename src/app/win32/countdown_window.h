// SPDX-License-Identifier: MIT
// 延时截图's countdown: a small topmost window near the pointer showing the
// seconds left. It never takes the focus or the keyboard, so that a menu
// the user opens meanwhile stays open; a click on it cancels the delay.
#pragma once

#include <windows.h>

#include "platform/diagnostics.h"
#include "shell/delayed_capture.h"
#include "shell/main_window.h"

namespace morrowlin::win32 {

class Win32Countdown : public CountdownView {
 public:
  Win32Countdown(Diagnostics& log, MainWindow& app) : log_(log), app_(app) {}
  Win32Countdown(const Win32Countdown&) = delete;
  Win32Countdown& operator=(const Win32Countdown&) = delete;
  ~Win32Countdown() override { Hide(); }

  void Show(int secondsLeft) override;
  void Hide() override;

  // The window's procedure hands its messages here.
  static constexpr const char* kMessagesOf = "countdown";
  Diagnostics* MessageLog() { return &log_; }
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HWND window);

  Diagnostics& log_;
  MainWindow& app_;
  HWND window_ = nullptr;
  int secondsLeft_ = 0;
};

}  // namespace morrowlin::win32
