// SPDX-License-Identifier: MIT
// The Windows program: one running copy per folder, the hidden windows, the
// program brought up, and the message loop.
#include <windows.h>

#include <cstdint>

#include "app/win32/countdown_window.h"
#include "app/win32/overlay_window.h"
#include "app/win32/pin_window.h"
#include "app/win32/program_windows.h"
#include "app/win32/recording_windows_win32.h"
#include "app/win32/settings_window_win32.h"
#include "app/win32/text_window.h"
#include "app/win32/window_support.h"
#include "platform/win32/dll_search.h"
#include "platform/win32/dpi.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text_recognition.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace {

using morrowlin::win32::Win32Desktop;

// The system-wide object a running copy holds. A copy already running from
// this folder keeps its hotkeys, its tray icon and its config.ini: this one
// must end before touching any of them.
enum class InstanceCheck { First, AlreadyRunning };

InstanceCheck ClaimInstance(morrowlin::Diagnostics& diagnostics, const std::string& folderKey,
                            morrowlin::win32::KernelObject& lock) {
  const std::wstring name = morrowlin::win32::Utf8ToWide(morrowlin::InstanceObjectName(folderKey));
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  lock = morrowlin::win32::KernelObject(mutex);
  if (error == ERROR_ALREADY_EXISTS) return InstanceCheck::AlreadyRunning;
  // Without the object a second copy cannot be told apart; running on is
  // better than not running at all.
  if (!lock) {
    diagnostics.Log("start-up: the single-instance object could not be made: " +
                    morrowlin::win32::SystemErrorText(error));
  }
  return InstanceCheck::First;
}

int RunMessageLoop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (morrowlin::win32::Win32TextWindows::HandleKey(message)) continue;
    if (morrowlin::win32::Win32RecordingWindows::HandleKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const auto systemDlls = morrowlin::win32::RestrictDllSearchToSystem();
  // The manifest declares the awareness; this covers a system that ignores it.
  morrowlin::win32::BecomePerMonitorDpiAware();

  Win32Desktop desktop;
  morrowlin::ApplyLogSetting(desktop, morrowlin::ConfigFileOf(desktop));
  const std::string folderKey =
      morrowlin::InstanceFolderKey(desktop, desktop.ApplicationDirectory());
  if (folderKey == desktop.ApplicationDirectory()) {
    desktop.Log("start-up: the program's folder could not be opened; it is told apart by its name");
  }
  const std::uint32_t instanceToken = morrowlin::InstanceToken(folderKey);
  morrowlin::win32::KernelObject instanceLock(nullptr);
  if (ClaimInstance(desktop, folderKey, instanceLock) == InstanceCheck::AlreadyRunning) {
    desktop.Log("start-up: a copy is already running from this folder; this one ends");
    morrowlin::win32::ProgramWindows::TellRunningCopy(instanceToken);
    return 0;
  }

  morrowlin::win32::ProgramWindows windows(instance, desktop, instanceToken);
  if (!windows.Create()) return 1;

  morrowlin::MainWindow app(desktop,
                            reinterpret_cast<morrowlin::WindowHandle>(windows.MainWindow()),
                            reinterpret_cast<morrowlin::WindowHandle>(windows.TrayWindow()),
                            reinterpret_cast<morrowlin::IconHandle>(windows.SmallIcon()));
  // Nothing of the text engine is loaded until text is first asked for; its
  // windows close, and its worker ends, before the engine goes.
  morrowlin::win32::Win32TextRecognition recognition(desktop.ApplicationDirectory());
  morrowlin::win32::Win32TextWindows texts(instance, desktop, recognition);
  // Closed before the program they belong to.
  morrowlin::win32::Win32PinWindows pins(desktop, app.State().Tray);
  pins.SetTextWindows(&texts);
  app.SetPinWindows(&pins);
  morrowlin::win32::Win32RecordingWindows recorder(desktop, app.State());
  app.SetRecordingWindows(&recorder);
  morrowlin::win32::OverlayWindow overlayWindow(desktop);
  overlayWindow.Prepare();
  app.SetOverlayCommand(
      [&] { overlayWindow.Run(app.State(), app.Overlay(), pins, texts, recorder); });
  app.SetSettingsCommand([&] { morrowlin::win32::RunSettingsWindow(desktop, app.State()); });
  app.SetOpenSettingsCommands(morrowlin::win32::BringSettingsWindowToFront,
                              morrowlin::win32::CloseSettingsWindow);
  morrowlin::win32::Win32Countdown countdown(desktop, app);
  app.SetCountdownView(&countdown);
  app.SetModifierQuery(morrowlin::win32::HeldModifiers);
  windows.Attach(&app);
  app.Load();

  const int exitCode = RunMessageLoop();
  windows.Attach(nullptr);
  app.SetRecordingWindows(nullptr);
  app.SetPinWindows(nullptr);
  app.SetCountdownView(nullptr);
  return exitCode;
}
