// SPDX-License-Identifier: MIT
#include "shell/tray_menu.h"

#include <string>

#include "core/number_rules.h"
#include "core/ui_texts.h"
#include "platform/os_types.h"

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

std::int16_t ShowTrayMenu(Roles<Tray, Diagnostics> roles, WindowHandle mainWindow) {
  Tray& tray = roles;
  Diagnostics& diagnostics = roles;
  const Point pointer = tray.GetCursorPos();
  PopupMenu menu(tray);
  if (menu.get() == 0) {
    diagnostics.Log("menu: the tray menu could not be made");
    return 0;
  }
  const struct {
    std::uintptr_t id;
    const char* text;
  } items[] = {{MENU_CAPTURE, kMenuCaptureText},
               {MENU_PIN, kMenuPinText},
               {MENU_OPEN_FOLDER, kMenuOpenFolderText},
               {MENU_SETTINGS, kMenuSettingsText},
               {MENU_EXIT, kMenuExitText}};
  // A menu with an item missing still offers the others.
  for (const auto& item : items) {
    if (!tray.AppendMenuText(menu.get(), 0, item.id, item.text)) {
      diagnostics.Log(std::string("menu: the item \"") + item.text + "\" could not be added");
    }
  }
  return static_cast<std::int16_t>(tray.TrackPopupMenu(menu.get(), os::TpmReturnCmdNoNotify,
                                                       pointer.x, pointer.y, 0, mainWindow));
}

}  // namespace morrowlin
