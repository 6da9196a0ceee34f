// SPDX-License-Identifier: MIT
#include "shell/main_window.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "capture/direct/direct_capture.h"
#include "capture/direct/one_key_capture.h"
#include "core/input_state.h"
#include "core/twips.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "shell/notices.h"
#include "shell/open_capture_folder.h"
#include "shell/pin_presenter.h"
#include "shell/recent_list.h"
#include "shell/tray_menu.h"

namespace morrowlin {

TrayIconRecord MakeTrayIconRecord(const ProgramWindows& windows) {
  TrayIconRecord record;
  record.hWnd = windows.TrayWindow;
  record.uID = 0;
  record.hIcon = windows.ProgramIcon;
  // The caption, one NUL, then spaces to the end of the field.
  record.szTip.fill(' ');
  const std::size_t length = std::min(windows.Caption.size(), record.szTip.size() - 1);
  std::copy_n(windows.Caption.begin(), length, record.szTip.begin());
  record.szTip[length] = '\0';
  return record;
}

MainWindow::MainWindow(MainWindowRoles roles, WindowHandle mainWindow, WindowHandle trayWindow,
                       IconHandle icon)
    : roles_(roles) {
  state_.Windows.MainWindow = mainWindow;
  state_.Windows.TrayWindow = trayWindow;
  state_.Windows.ProgramIcon = icon;
}

void MainWindow::AddTrayIcon() {
  // A refused add is retried at once under the next identifier; the record
  // keeps the identifier that was accepted, for the removal.
  for (std::uint32_t attempt = 0; attempt < kTrayAddAttempts; ++attempt) {
    ++state_.Tray.Icon.uID;
    if (roles_.Get<Tray>().Shell_NotifyIconA(os::NimAdd, state_.Tray.Icon)) {
      auto& ids = state_.Tray.IconIds;
      if (std::find(ids.begin(), ids.end(), state_.Tray.Icon.uID) == ids.end()) {
        ids.push_back(state_.Tray.Icon.uID);
      }
      return;
    }
  }
}

void MainWindow::Load() {
  state_.Hotkeys.ModifierNames = DefaultModifierNames();
  state_.Tray.Icon = MakeTrayIconRecord(state_.Windows);
  AddTrayIcon();
  state_.Folders.ConfigFile = ConfigFileOf(roles_);
  // Without the handler the hotkeys reach nothing; the program still runs
  // (the tray menu works), and the log says why.
  if (const SystemResult hooked = roles_.Get<Windowing>().HandleHotkeys(
          state_.Windows.MainWindow, [this](WParam id) { OnHotkey(id); });
      !hooked.done) {
    roles_.Get<Diagnostics>().Log("hotkeys: the main window's procedure could not be replaced: " +
                                  hooked.reason);
  }
  ApplyAndTellSettings();
  LoadRecentCaptures(state_, roles_);
  // The region config.ini remembered is the oldest the overlay steps back to.
  const PixelRect remembered = SelectionToPixels(state_.Selection.Left, state_.Selection.Top,
                                                 state_.Selection.Width, state_.Selection.Height);
  state_.Selection.History = RegionHistory(
      remembered.w > 0 && remembered.h > 0 ? std::optional<PixelRect>(remembered) : std::nullopt);
}

void MainWindow::OnTaskbarCreated() {
  // The message is broadcast to every program, and not only when the shell
  // really restarted: an icon the shell still shows is left as it is, or a
  // second one would appear beside it.
  if (!state_.Tray.IconIds.empty() &&
      roles_.Get<Tray>().Shell_NotifyIconA(os::NimModify, state_.Tray.Icon)) {
    return;
  }
  // The new taskbar knows no icons; the old identifier is free again.
  state_.Tray.Icon.uID = 0;
  AddTrayIcon();
}

void MainWindow::ApplyAndTellSettings() {
  const std::vector<HotkeyProblem> problems = ApplySettings(state_, roles_);
  state_.Hotkeys.OverlayProblem = OverlayHotkeyProblemText(state_.Hotkeys, problems);
  NoticeSettingsProblems(state_, roles_, problems);
}

void MainWindow::OnSecondStart() {
  // With the overlay open the running copy is plain to see, and a balloon
  // would only cover the frozen screen.
  if (overlayOpen_) return;
  ShowNotice(state_.Tray, roles_, BalloonIcon::Info, kAlreadyRunningTitle,
             AlreadyRunningText(state_.Hotkeys));
}

void MainWindow::OverlayCommand() {
  // While a recording runs, the overlay would freeze the screen it records
  // and be recorded itself: the command that opens it stops the recording.
  if (recorder_ && recorder_->Recording()) {
    recorder_->Stop();
  } else {
    RunOverlay();
  }
}

void MainWindow::RunOverlay() {
  // The overlay runs a nested message loop, so this hotkey can arrive again
  // while it is open: one overlay at a time.
  if (overlayOpen_ || !overlayCommand_) return;
  try {
    const BusyWhile busy(overlayOpen_);
    overlayCommand_();
  } catch (...) {
    TellHeldCapture();
    throw;
  }
  TellHeldCapture();
}

void MainWindow::TellHeldCapture() {
  const std::vector<DirectCaptureResult> held = std::exchange(heldCaptures_, {});
  NoticeDirectCaptures(state_, roles_, held);
}

void MainWindow::OnHotkey(WParam wParam) {
  // A failing command must not take the program down with it: the hotkey
  // did nothing, and the log says why.
  try {
    if (wParam == HOTKEY_OVERLAY) {
      OverlayCommand();
    } else if (wParam == HOTKEY_PIN) {
      // A pin never takes the overlay's place: the frozen screen stays as
      // it was.
      if (!overlayOpen_) PinClipboard();
    } else if (wParam == HOTKEY_ACTIVE_WINDOW) {
      // While the overlay is open it is the active window, and its frozen
      // screen is what the user sees: the key takes nothing.
      if (!overlayOpen_) {
        const DirectCaptureResult result = CaptureActiveWindow(state_, roles_);
        if (result.Written()) RememberCapture(state_, roles_, result.file);
        NoticeDirectCapture(state_, roles_, result);
      }
    } else if (wParam == HOTKEY_DIRECT || wParam == HOTKEY_FULL_SCREEN) {
      DirectCaptureResult result =
          wParam == HOTKEY_DIRECT
              ? DirectCapture(state_, roles_, openOverlay_.Frozen())
              : CaptureMonitorUnderPointer(state_, roles_, openOverlay_.Frozen());
      if (result.Written()) RememberCapture(state_, roles_, result.file);
      // The shell shows a balloon above every window, the overlay included,
      // where it would hide part of the frozen screen and catch the press
      // that starts a drag: while the overlay is open the notice waits.
      if (overlayOpen_) {
        heldCaptures_.push_back(std::move(result));
      } else {
        NoticeDirectCapture(state_, roles_, result);
      }
    }
  } catch (const std::exception& error) {
    roles_.Get<Diagnostics>().Log(std::string("hotkey ") + std::to_string(wParam) +
                                  " failed: " + error.what());
  } catch (...) {
    roles_.Get<Diagnostics>().Log("hotkey " + std::to_string(wParam) + " failed");
  }
}

void MainWindow::PinClipboard() {
  if (pins_) PinClipboardPicture(state_, roles_, *pins_);
}

void MainWindow::Shutdown() {
  CancelDelay();
  if (pins_) pins_->CloseAll();
  if (recorder_) recorder_->CloseForExit();
  ReleaseHotkeys(roles_, state_.Windows.MainWindow);
  roles_.Get<Windowing>().StopHandlingHotkeys(state_.Windows.MainWindow);
  WriteSelection(state_, roles_);
  // Every identifier ever accepted: after a shell restart an older one may
  // still be shown.
  TrayIconRecord record = state_.Tray.Icon;
  for (const std::uint32_t id : state_.Tray.IconIds) {
    record.uID = id;
    roles_.Get<Tray>().Shell_NotifyIconA(os::NimDelete, record);
  }
  state_.Tray.IconIds.clear();
  roles_.Get<Windowing>().EndProgram();
}

void MainWindow::OnTrayMouseMove(int, int, double x, double) {
  if (TrayNotificationCode(x) == kTrayRightButtonDown) ShellMainMenu();
}

void MainWindow::ShellMainMenu() {
  // The menu and the exit question run nested message loops; a second right
  // click meanwhile opens nothing more. The settings window runs one too,
  // but the menu stays usable while it is open.
  if (menuOpen_) return;
  int choice = 0;
  TrayMenuContent content{delay_.Running(), RecentCapturesToOffer(state_, roles_)};
  {
    const BusyWhile busy(menuOpen_);
    choice = ShowTrayMenu(roles_, state_.Windows.MainWindow, content);
  }
  const auto delays = static_cast<int>(std::size(kDelaySeconds));
  if (choice >= MENU_DELAY_FIRST && choice < MENU_DELAY_FIRST + delays) {
    StartDelay(kDelaySeconds[choice - MENU_DELAY_FIRST]);
    return;
  }
  if (choice >= MENU_RECENT_FIRST &&
      choice < MENU_RECENT_FIRST + static_cast<int>(content.recent.size())) {
    const bool pin = heldModifiers_ && (heldModifiers_() & kShiftHeld) != 0;
    OpenRecentCapture(state_, roles_, content.recent[choice - MENU_RECENT_FIRST], pin, pins_);
    return;
  }
  switch (choice) {
    case MENU_CANCEL_DELAY:
      CancelDelay();
      break;
    case MENU_CLEAR_RECENT:
      ClearRecentCaptures(state_, roles_);
      break;
    case MENU_CAPTURE:
      OverlayCommand();
      break;
    case MENU_PIN:
      PinClipboard();
      break;
    case MENU_SETTINGS:
      ShowSettings();
      break;
    case MENU_OPEN_FOLDER:
      OpenCaptureFolder(state_, roles_);
      break;
    case MENU_EXIT:
      AskToExit();
      break;
    default:
      break;
  }
}

void MainWindow::ShowSettings() {
  if (settingsOpen_) {
    if (settingsToFront_) settingsToFront_();
    return;
  }
  {
    const BusyWhile open(settingsOpen_);
    // A window that fails must not take the program down with it; the
    // settings are read again either way.
    try {
      if (settingsCommand_) settingsCommand_();
    } catch (const std::exception& error) {
      roles_.Get<Diagnostics>().Log(std::string("settings: the window failed: ") + error.what());
    } catch (...) {
      roles_.Get<Diagnostics>().Log("settings: the window failed");
    }
  }
  if (exitAfterSettings_) {
    Shutdown();
    return;
  }
  ReleaseHotkeys(roles_, state_.Windows.MainWindow);
  ApplyAndTellSettings();
  LoadRecentCaptures(state_, roles_);
}

void MainWindow::StartDelay(int seconds) {
  if (!countdownView_) return;
  delay_.Start(seconds);
  countdownView_->Show(delay_.SecondsLeft());
}

void MainWindow::OnDelayTick() {
  if (!delay_.Running()) return;
  if (!delay_.Tick()) {
    if (countdownView_) countdownView_->Show(delay_.SecondsLeft());
    return;
  }
  // Gone before the screen is frozen, so that it is not in the picture.
  if (countdownView_) countdownView_->Hide();
  RunOverlay();
}

void MainWindow::CancelDelay() {
  delay_.Cancel();
  if (countdownView_) countdownView_->Hide();
}

void MainWindow::AskToExit() {
  int answer = 0;
  {
    const BusyWhile busy(menuOpen_);
    answer = roles_.Get<Dialogs>().ShowMessageBox(state_.Windows.MainWindow, kExitQuestion,
                                                  kPromptTitle, os::MbOkCancel);
  }
  if (answer != os::IdOk) return;
  if (!settingsOpen_) {
    Shutdown();
    return;
  }
  // The settings window's loop is below this one: it closes first (what was
  // typed and not saved is dropped, as with its close button), and the
  // program ends as it returns.
  exitAfterSettings_ = true;
  if (settingsClose_) settingsClose_();
}

}  // namespace morrowlin
