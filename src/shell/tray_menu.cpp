#include "shell/tray_menu.h"

#include <utility>

#include "core/number_rules.h"
#include "shell/main_window.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"

namespace morrowlin {

namespace {

// A popup menu, destroyed when this goes out of scope.
class PopupMenu {
 public:
  explicit PopupMenu(Desktop& desktop) : desktop_(desktop), menu_(desktop.CreatePopupMenu()) {}
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  ~PopupMenu() {
    if (menu_ != 0) desktop_.DestroyMenu(menu_);
  }
  MenuHandle get() const { return menu_; }

 private:
  Desktop& desktop_;
  MenuHandle menu_;
};

}  // namespace

int TrayNotificationCode(double xTwips) {
  const auto x = static_cast<long long>(RoundHalfEven(xTwips));
  return static_cast<int>((x & 255) * 256);
}

std::int16_t ShowTrayMenu(Desktop& desktop, WindowHandle mainWindow) {
  const Point pointer = desktop.GetCursorPos();
  PopupMenu menu(desktop);
  if (menu.get() == 0) return 0;
  desktop.AppendMenuText(menu.get(), 0, MENU_SETTINGS, kMenuSettingsText);
  desktop.AppendMenuText(menu.get(), 0, MENU_EXIT, kMenuExitText);
  return static_cast<std::int16_t>(desktop.TrackPopupMenu(menu.get(), os::TpmReturnCmdNoNotify,
                                                          pointer.x, pointer.y, 0, mainWindow));
}

void MainWindow::OnTrayMouseMove(int, int, double x, double) {
  if (TrayNotificationCode(x) == kTrayRightButtonDown) ShellMainMenu();
}

void MainWindow::ShellMainMenu() {
  // The menu, the settings window and the exit question run nested message
  // loops; a second right click meanwhile opens nothing more.
  if (menuOpen_) return;
  const BusyWhile busy(menuOpen_);

  switch (ShowTrayMenu(desktop_, state_.MainWindow)) {
    case MENU_SETTINGS:
      if (settingsCommand_) settingsCommand_();
      ReleaseHotkeys(desktop_, state_.MainWindow);
      ApplySettings(state_, desktop_);
      break;
    case MENU_EXIT:
      if (desktop_.ShowMessageBox(state_.MainWindow, kExitQuestion, kExitTitle, os::MbOkCancel) ==
          os::IdOk) {
        Shutdown();
      }
      break;
    default:
      break;
  }
}

}  // namespace morrowlin
