// SPDX-License-Identifier: MIT
// The hidden main window: start-up, the window procedure through which both
// hotkeys arrive, the tray icon, and the orderly shutdown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/direct/direct_capture.h"
#include "core/program_state.h"
#include "platform/dialogs.h"
#include "platform/image_decoder.h"
#include "platform/keyboard.h"
#include "platform/roles.h"
#include "platform/tray.h"
#include "platform/windowing.h"
#include "shell/delayed_capture.h"
#include "shell/open_overlay.h"
#include "shell/pin_windows.h"
#include "shell/recording_windows.h"

namespace morrowlin {

// How many identifiers the tray icon add tries before the program runs on
// without an icon (the hotkeys still work).
constexpr std::uint32_t kTrayAddAttempts = 5;

// The tray record as the program fills it: the tray window, the callback
// message, the icon, and the caption padded as the tip.
TrayIconRecord MakeTrayIconRecord(const ProgramWindows& windows);

// Every role but the drawing: the main window runs the direct capture, the
// tray, the hotkeys, the settings and the pins.
using MainWindowRoles = Roles<Screen, Windowing, Tray, Files, Clipboard, Dialogs, Diagnostics,
                              Keyboard, ImageEncoder, ImageDecoder>;

class MainWindow {
 public:
  // `mainWindow` is the hidden main window, `trayWindow` the window that
  // receives the tray icon's notifications.
  MainWindow(MainWindowRoles roles, WindowHandle mainWindow, WindowHandle trayWindow,
             IconHandle icon);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Brings the program up: tray icon, config path, window hook, settings
  // and hotkeys.
  void Load();

  // A hotkey that reached the main window.
  void OnHotkey(WParam wParam);

  // The shell was restarted (the taskbar was re-created): show the icon again.
  void OnTaskbarCreated();

  // The program was started again from this folder, and that copy ended: the
  // user is told this one runs, and where.
  void OnSecondStart();

  // Releases everything, writes the selection back and ends the program.
  void Shutdown();

  // A notification of the tray icon, as a mouse-move of the tray window
  // whose X coordinate (twips) carries the mouse message.
  void OnTrayMouseMove(int button, int shift, double x, double y);
  // Shows the tray menu and carries out the choice.
  void ShellMainMenu();

  // The command the overlay hotkey runs; it returns when the overlay closes.
  void SetOverlayCommand(std::function<void()> command) { overlayCommand_ = std::move(command); }
  // Shows the settings window; returns when it has closed.
  void SetSettingsCommand(std::function<void()> command) { settingsCommand_ = std::move(command); }
  // What the tray menu does to the settings window while it is open: bring
  // it to the front, and close it (as its close button does).
  void SetOpenSettingsCommands(std::function<void()> toFront, std::function<void()> close) {
    settingsToFront_ = std::move(toFront);
    settingsClose_ = std::move(close);
  }
  // The pins' windows, which the tray menu's 贴图 and the third hotkey open
  // and the exit closes.
  void SetPinWindows(PinWindows* pins) { pins_ = pins; }
  // The recording's windows: the first hotkey stops a recording rather
  // than opening the overlay over it, and the exit ends it.
  void SetRecordingWindows(RecordingWindows* recorder) { recorder_ = recorder; }

  // Pins the clipboard's picture on the pointer's monitor (tray menu 贴图,
  // the third hotkey).
  void PinClipboard();

  // The window that shows 延时截图's countdown; without one no delay starts.
  void SetCountdownView(CountdownView* view) { countdownView_ = view; }
  // Which modifiers are held now (kShiftHeld…), for a choice that Shift
  // changes (最近截图 pins the file).
  void SetModifierQuery(std::function<int()> held) { heldModifiers_ = std::move(held); }
  // 延时截图: the countdown starts (again) from `seconds`.
  void StartDelay(int seconds);
  // A second of the countdown passed; at the last the overlay opens on the
  // screen as it is then.
  void OnDelayTick();
  // 取消延时, or a click on the countdown.
  void CancelDelay();
  bool DelayRunning() const { return delay_.Running(); }

  ProgramState& State() { return state_; }
  const ProgramState& State() const { return state_; }
  // The overlay while it is open, as its presenter tells it.
  OpenOverlay& Overlay() { return openOverlay_; }

 private:
  // Set while a command with a nested message loop runs; cleared however it
  // ends.
  class BusyWhile {
   public:
    explicit BusyWhile(bool& flag) : flag_(flag) { flag_ = true; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;
    ~BusyWhile() { flag_ = false; }

   private:
    bool& flag_;
  };

  void AddTrayIcon();
  // The first hotkey and the menu's 截图: the overlay, or the end of a
  // recording that runs.
  void OverlayCommand();
  void RunOverlay();
  void TellHeldCapture();
  void ShowSettings();
  // Applies config.ini and tells what could not be applied.
  void ApplyAndTellSettings();
  void AskToExit();

  MainWindowRoles roles_;
  ProgramState state_;
  OpenOverlay openOverlay_;
  std::function<void()> overlayCommand_;
  std::function<void()> settingsCommand_;
  std::function<void()> settingsToFront_;
  std::function<void()> settingsClose_;
  PinWindows* pins_ = nullptr;
  RecordingWindows* recorder_ = nullptr;
  bool overlayOpen_ = false;
  // The menu or the exit question is showing.
  bool menuOpen_ = false;
  bool settingsOpen_ = false;
  // 退出程序 was confirmed while the settings window was open: the program
  // ends once that window has closed.
  bool exitAfterSettings_ = false;
  // What the direct captures made while the overlay was open came to; told
  // once the overlay has closed.
  std::vector<DirectCaptureResult> heldCaptures_;
  DelayCountdown delay_;
  CountdownView* countdownView_ = nullptr;
  std::function<int()> heldModifiers_;
};

}  // namespace morrowlin
