// SPDX-License-Identifier: MIT
// The program's two hidden windows: the main window, through whose replaced
// procedure both hotkeys arrive, and the child window that receives the
// tray icon's notifications. Both find this object through their
// GWLP_USERDATA, set from lpCreateParams at creation.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/diagnostics.h"
#include "shell/main_window.h"

namespace morrowlin::win32 {

class ProgramWindows {
 public:
  // `instanceToken` names the program's folder (InstanceToken).
  ProgramWindows(HINSTANCE instance, Diagnostics& log, std::uint32_t instanceToken);
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;
  ~ProgramWindows();

  // Registers the classes and creates both windows; false (with a line in
  // the log) when the system refuses.
  bool Create();
  HWND MainWindow() const { return mainWindow_; }
  HWND TrayWindow() const { return trayWindow_; }
  HICON SmallIcon() const { return smallIcon_; }

  // The program these windows serve, from when it is loaded until it ends.
  void Attach(morrowlin::MainWindow* app) { app_ = app; }

  // Said by a second start before it ends: the running copy of the folder
  // of `instanceToken` tells the user it runs.
  static void TellRunningCopy(std::uint32_t instanceToken);

 private:
  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMainMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnTrayMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  Diagnostics& log_;
  HICON smallIcon_ = nullptr;
  HICON largeIcon_ = nullptr;
  HWND mainWindow_ = nullptr;
  HWND trayWindow_ = nullptr;
  // The message a new taskbar broadcasts after the shell restarted.
  UINT taskbarCreated_ = 0;
  // The message a second start sends to every copy, with its folder's token.
  UINT secondStart_ = 0;
  std::uint32_t instanceToken_;
  morrowlin::MainWindow* app_ = nullptr;
};

}  // namespace morrowlin::win32
