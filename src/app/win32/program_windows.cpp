// SPDX-License-Identifier: MIT
#include "app/win32/program_windows.h"

#include <string>

#include "app/win32/program_resources.h"
#include "app/win32/window_support.h"
#include "core/fixed_names.h"
#include "core/twips.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

// Neither window is ever shown; they only need a size, in twips, and a
// small one: nothing is ever drawn in them.
constexpr int kMainWidthTwips = 3585;
constexpr int kMainHeightTwips = 2940;
constexpr int kTrayWidthTwips = 1215;
constexpr int kTrayHeightTwips = 495;
// How far beyond the top-left corner the tray window is kept, in pixels.
constexpr int kOffScreenMargin = 100;

HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

ProgramWindows::ProgramWindows(HINSTANCE instance, Diagnostics& log, std::uint32_t instanceToken)
    : instance_(instance), log_(log), instanceToken_(instanceToken) {}

void ProgramWindows::TellRunningCopy(std::uint32_t instanceToken) {
  // Posted, not sent: this copy ends at once and must not wait for a busy
  // program; the token travels in 32 bits on every system.
  if (const UINT message = RegisterWindowMessageW(kSecondStartMessage)) {
    PostMessageW(HWND_BROADCAST, message, 0, static_cast<LPARAM>(instanceToken));
  }
}

ProgramWindows::~ProgramWindows() {
  // The tray window is the main window's child and goes with it.
  if (mainWindow_) {
    ReleaseAttachedObject(mainWindow_);
    if (trayWindow_) ReleaseAttachedObject(trayWindow_);
    DestroyWindow(mainWindow_);
  }
}

bool ProgramWindows::Create() {
  smallIcon_ = LoadProgramIcon(instance_, SM_CXSMICON, SM_CYSMICON);
  largeIcon_ = LoadProgramIcon(instance_, SM_CXICON, SM_CYICON);
  if (!RegisterWindowClassOnce(instance_, kMainClass, MainProc, 0, largeIcon_) ||
      !RegisterWindowClassOnce(instance_, kTrayClass, TrayProc)) {
    log_.Log("start-up: the window classes could not be registered: " + LastErrorText());
    return false;
  }

  // Borderless, no taskbar button, never shown, centred.
  const int width = TwipsToPixels(kMainWidthTwips);
  const int height = TwipsToPixels(kMainHeightTwips);
  mainWindow_ = CreateWindowExW(WS_EX_TOOLWINDOW, kMainClass, Utf8ToWide(kProgramCaption).c_str(),
                                WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                nullptr, nullptr, instance_, this);
  if (!mainWindow_) {
    log_.Log("start-up: the main window could not be made: " + LastErrorText());
    return false;
  }
  SendMessageW(mainWindow_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  SendMessageW(mainWindow_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon_));

  const int trayWidth = TwipsToPixels(kTrayWidthTwips);
  const int trayHeight = TwipsToPixels(kTrayHeightTwips);
  trayWindow_ = CreateWindowExW(0, kTrayClass, L"", WS_CHILD, -trayWidth - kOffScreenMargin,
                                -trayHeight - kOffScreenMargin, trayWidth, trayHeight, mainWindow_,
                                nullptr, instance_, this);
  if (!trayWindow_) {
    log_.Log("start-up: the tray window could not be made: " + LastErrorText());
    return false;
  }

  taskbarCreated_ = RegisterWindowMessageW(kTaskbarCreatedMessage);
  if (taskbarCreated_ == 0) {
    log_.Log(
        "start-up: no TaskbarCreated message; the tray icon will not return after a shell "
        "restart");
  }
  secondStart_ = RegisterWindowMessageW(kSecondStartMessage);
  if (secondStart_ == 0) {
    log_.Log("start-up: no second-start message; a second start will not be told");
  }
  return true;
}

LRESULT CALLBACK ProgramWindows::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = AttachedObject<ProgramWindows>(window, message, lParam);
  return GuardedCall(self ? &self->log_ : nullptr, "main window", window, message, wParam, lParam,
                     [&] {
                       return self ? self->OnMainMessage(window, message, wParam, lParam)
                                   : DefWindowProcW(window, message, wParam, lParam);
                     });
}

LRESULT CALLBACK ProgramWindows::TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = AttachedObject<ProgramWindows>(window, message, lParam);
  return GuardedCall(self ? &self->log_ : nullptr, "tray window", window, message, wParam, lParam,
                     [&] {
                       return self ? self->OnTrayMessage(window, message, wParam, lParam)
                                   : DefWindowProcW(window, message, wParam, lParam);
                     });
}

// The main window's own procedure: the program's hook hands it every message
// that is not a hotkey.
LRESULT ProgramWindows::OnMainMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (app_ && taskbarCreated_ != 0 && message == taskbarCreated_) {
    app_->OnTaskbarCreated();
    return 0;
  }
  if (app_ && secondStart_ != 0 && message == secondStart_) {
    if (static_cast<std::uint32_t>(lParam) == instanceToken_) app_->OnSecondStart();
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      return 0;  // only the tray menu's exit ends the program
    case WM_ENDSESSION:
      // Windows is shutting down or the user logs off: leave in order.
      if (wParam && app_) app_->Shutdown();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The tray icon's notifications arrive here as mouse moves whose X
// coordinate is the mouse message, handed on in twips.
LRESULT ProgramWindows::OnTrayMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE && app_) {
    const auto x = static_cast<short>(LOWORD(lParam));
    const auto y = static_cast<short>(HIWORD(lParam));
    app_->OnTrayMouseMove(0, 0, x * double{TWIPS_PER_PIXEL}, y * double{TWIPS_PER_PIXEL});
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace morrowlin::win32
