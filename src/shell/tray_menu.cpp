#include "shell/tray_menu.h"

#include <utility>

#include "core/number_rules.h"

namespace morrowlin {

namespace {

// A popup menu, destroyed when this goes out of scope.
class PopupMenu {
 public:
  explicit PopupMenu(Tray& tray) : tray_(tray), menu_(tray.CreatePopupMenu()) {}
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  ~PopupMenu() {
    if (menu_ != 0) tray_.DestroyMenu(menu_);
  }
  MenuHandle get() const { return menu_; }

 private:
  Tray& tray_;
  MenuHandle menu_;
};

}  // namespace

int TrayNotificationCode(double xTwips) {
  const auto x = static_cast<long long>(RoundHalfEven(xTwips));
  return static_cast<int>((x & 255) * 256);
}

std::int16_t ShowTrayMenu(Tray& tray, WindowHandle mainWindow) {
  const Point pointer = tray.GetCursorPos();
  PopupMenu menu(tray);
  if (menu.get() == 0) return 0;
  tray.AppendMenuText(menu.get(), 0, MENU_OPEN_FOLDER, kMenuOpenFolderText);
  tray.AppendMenuText(menu.get(), 0, MENU_SETTINGS, kMenuSettingsText);
  tray.AppendMenuText(menu.get(), 0, MENU_EXIT, kMenuExitText);
  return static_cast<std::int16_t>(tray.TrackPopupMenu(menu.get(), os::TpmReturnCmdNoNotify,
                                                       pointer.x, pointer.y, 0, mainWindow));
}

}  // namespace morrowlin
