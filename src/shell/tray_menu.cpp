// SPDX-License-Identifier: MIT
#include "shell/tray_menu.h"

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "core/middle_ellipsis.h"
#include "core/number_rules.h"
#include "core/plain_letters.h"
#include "core/text.h"
#include "core/ui_texts.h"
#include "platform/os_types.h"
#include "shell/delayed_capture.h"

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
  // The menu it was appended to destroys it from now on.
  void HandOver() { menu_ = 0; }

 private:
  Tray& tray_;
  MenuHandle menu_;
};

}  // namespace

int TrayNotificationCode(double xTwips) {
  const auto x = static_cast<long long>(RoundHalfEven(xTwips));
  return static_cast<int>((x & 255) * 256);
}

namespace {

// A menu with an item missing still offers the others.
void Append(Roles<Tray, Diagnostics> roles, MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
            const std::string& text) {
  if (!roles.Get<Tray>().AppendMenuText(menu, flags, id, text)) {
    roles.Get<Diagnostics>().Log("menu: the item \"" + text + "\" could not be added");
  }
}

// How wide a file's name may stand in the menu, in columns of a Latin
// letter (a Chinese character takes two): a name of the longest pattern,
// 200 letters, would run off a screen of 1024 pixels.
constexpr int kMenuNameColumns = 64;
// Sized in letters this many pixels high, a Latin letter is one pixel wide
// and a Chinese character two: the width is the columns.
constexpr int kWideLetterColumns = 2;

bool FitsMenuColumns(const std::string& text) {
  return PlainTextSize(text, kWideLetterColumns).width <= kMenuNameColumns;
}

// A file's name as a menu item: a long one by its start and its end, and
// "&" doubled, which would mark the next letter as the item's key.
std::string MenuTextOf(std::string_view fileName) {
  const std::string name = ShortenedInTheMiddle(fileName, FitsMenuColumns);
  std::string text;
  for (const char c : name) {
    text += c;
    if (c == '&') text += '&';
  }
  return text;
}

void AppendSubmenu(Roles<Tray, Diagnostics> roles, MenuHandle menu, const char* text,
                   const std::function<void(MenuHandle)>& fill) {
  PopupMenu submenu(roles.Get<Tray>());
  if (submenu.get() == 0) {
    roles.Get<Diagnostics>().Log(std::string("menu: the submenu \"") + text +
                                 "\" could not be made");
    return;
  }
  fill(submenu.get());
  if (roles.Get<Tray>().AppendMenuText(menu, os::MfPopup, submenu.get(), text)) {
    submenu.HandOver();
  } else {
    roles.Get<Diagnostics>().Log(std::string("menu: the item \"") + text + "\" could not be added");
  }
}

}  // namespace

std::int16_t ShowTrayMenu(Roles<Tray, Diagnostics> roles, WindowHandle mainWindow,
                          const TrayMenuContent& content) {
  Tray& tray = roles;
  Diagnostics& diagnostics = roles;
  const Point pointer = tray.GetCursorPos();
  PopupMenu menu(tray);
  if (menu.get() == 0) {
    diagnostics.Log("menu: the tray menu could not be made");
    return 0;
  }
  Append(roles, menu.get(), 0, MENU_CAPTURE, kMenuCaptureText);
  Append(roles, menu.get(), 0, MENU_PIN, kMenuPinText);
  AppendSubmenu(roles, menu.get(), kMenuDelayText, [&](MenuHandle delays) {
    for (std::size_t i = 0; i < std::size(kDelaySeconds); ++i) {
      Append(roles, delays, 0, MENU_DELAY_FIRST + i,
             std::to_string(kDelaySeconds[i]) + kMenuDelaySecondsEnd);
    }
    if (content.delayRunning) Append(roles, delays, 0, MENU_CANCEL_DELAY, kMenuCancelDelayText);
  });
  AppendSubmenu(roles, menu.get(), kMenuRecentText, [&](MenuHandle recent) {
    for (std::size_t i = 0; i < content.recent.size(); ++i) {
      Append(roles, recent, 0, MENU_RECENT_FIRST + i, MenuTextOf(LastPathPart(content.recent[i])));
    }
    if (content.recent.empty()) Append(roles, recent, os::MfGrayed, 0, kMenuNoRecentText);
    Append(roles, recent, os::MfSeparator, 0, "");
    Append(roles, recent, content.recent.empty() ? os::MfGrayed : 0, MENU_CLEAR_RECENT,
           kMenuClearRecentText);
  });
  Append(roles, menu.get(), 0, MENU_OPEN_FOLDER, kMenuOpenFolderText);
  Append(roles, menu.get(), 0, MENU_SETTINGS, kMenuSettingsText);
  Append(roles, menu.get(), 0, MENU_EXIT, kMenuExitText);
  return static_cast<std::int16_t>(tray.TrackPopupMenu(menu.get(), os::TpmReturnCmdNoNotify,
                                                       pointer.x, pointer.y, 0, mainWindow));
}

}  // namespace morrowlin
