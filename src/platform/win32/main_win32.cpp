// The Windows program: creates the hidden main window and the window that
// receives the tray icon's notifications, brings the program up and runs the
// message loop.
#include <windows.h>

#include "core/twips.h"
#include "platform/win32/dll_search.h"
#include "platform/win32/overlay_window.h"
#include "platform/win32/settings_window_win32.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/window_support.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace {

using morrowlin::MainWindow;
using morrowlin::TWIPS_PER_PIXEL;
using morrowlin::TwipsToPixels;

constexpr wchar_t kMainClass[] = L"MorrowlinMain";
constexpr wchar_t kTrayClass[] = L"MorrowlinTray";
constexpr wchar_t kCaption[] = L"Morrowlin";
constexpr int kProgramIconId = 1;

MainWindow* g_app = nullptr;
UINT g_taskbarCreated = 0;

// The main window's own procedure: the program's hook hands it every message
// that is not a hotkey.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_app && g_taskbarCreated != 0 && message == g_taskbarCreated) {
    g_app->OnTaskbarCreated();
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      return 0;  // only the tray menu's exit ends the program
    case WM_ENDSESSION:
      // Windows is shutting down or the user logs off: leave in order.
      if (wParam && g_app) g_app->Shutdown();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The tray icon's notifications arrive here as mouse moves whose X
// coordinate is the mouse message, handed on in twips.
LRESULT CALLBACK TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE && g_app) {
    const auto x = static_cast<short>(LOWORD(lParam));
    const auto y = static_cast<short>(HIWORD(lParam));
    g_app->OnTrayMouseMove(0, 0, x * double{TWIPS_PER_PIXEL}, y * double{TWIPS_PER_PIXEL});
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const auto systemDlls = morrowlin::win32::RestrictDllSearchToSystem();
  // The manifest declares the awareness; this covers a system that ignores it.
  SetProcessDPIAware();

  morrowlin::win32::Win32Desktop desktop;
  // A copy already running from this folder keeps its hotkeys, its tray
  // icon and its config.ini: this one ends before touching any of them.
  const morrowlin::win32::KernelObject instanceLock(CreateMutexW(
      nullptr, FALSE,
      morrowlin::win32::Utf8ToWide(morrowlin::InstanceObjectName(desktop.ApplicationDirectory()))
          .c_str()));
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  const HICON smallIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  const HICON largeIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
  if (!morrowlin::win32::RegisterWindowClassOnce(instance, kMainClass, MainWindowProc, 0,
                                                 largeIcon) ||
      !morrowlin::win32::RegisterWindowClassOnce(instance, kTrayClass, TrayWindowProc)) {
    return 1;
  }

  // The main window: borderless, no taskbar button, never shown, centred.
  const int width = TwipsToPixels(3585);
  const int height = TwipsToPixels(2940);
  const HWND mainWindow = CreateWindowExW(
      WS_EX_TOOLWINDOW, kMainClass, kCaption, WS_POPUP,
      (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
      width, height, nullptr, nullptr, instance, nullptr);
  if (!mainWindow) return 1;
  SendMessageW(mainWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  SendMessageW(mainWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));

  // The hidden picture box that receives the tray icon's notifications,
  // placed off the visible area.
  const int trayWidth = TwipsToPixels(1215);
  const int trayHeight = TwipsToPixels(495);
  const HWND trayWindow =
      CreateWindowExW(0, kTrayClass, L"", WS_CHILD, -trayWidth - 100, -trayHeight - 100, trayWidth,
                      trayHeight, mainWindow, nullptr, instance, nullptr);
  if (!trayWindow) return 1;

  g_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

  MainWindow app(desktop, reinterpret_cast<morrowlin::WindowHandle>(mainWindow),
                 reinterpret_cast<morrowlin::WindowHandle>(trayWindow),
                 reinterpret_cast<morrowlin::IconHandle>(smallIcon));
  g_app = &app;
  app.SetOverlayCommand([&] { morrowlin::win32::RunOverlayWindow(desktop, app.State()); });
  app.SetSettingsCommand([&] { morrowlin::win32::RunSettingsWindow(desktop, app.State()); });
  app.Load();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  g_app = nullptr;
  return 0;
}
