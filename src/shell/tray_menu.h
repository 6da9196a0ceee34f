// SPDX-License-Identifier: MIT
// The tray icon's right-button menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/twips.h"
#include "platform/diagnostics.h"
#include "platform/os_types.h"
#include "platform/roles.h"
#include "platform/tray.h"

namespace morrowlin {

constexpr int MENU_SETTINGS = 1;
constexpr int MENU_EXIT = 2;
constexpr int MENU_OPEN_FOLDER = 3;
constexpr int MENU_CAPTURE = 4;
constexpr int MENU_PIN = 5;
// 延时截图's items: the first delay, then one for each of kDelaySeconds.
constexpr int MENU_DELAY_FIRST = 6;
constexpr int MENU_CANCEL_DELAY = 9;
constexpr int MENU_CLEAR_RECENT = 10;
// 最近截图's files: the newest, then one for each older one.
constexpr int MENU_RECENT_FIRST = 100;

// The tray notification as the tray window's mouse-move handler sees it:
// the X coordinate in twips carries the mouse message (at 15 twips per
// pixel); the code is (X rounded, AND 255) x 256.
int TrayNotificationCode(double xTwips);
// The code of a press of the right button on the icon: the message
// WM_RBUTTONDOWN (0x204) arrives as an X of 0x204 pixels, which the handler
// sees as 0x204 x 15 = 7740 twips; (7740 AND 255) x 256 = 60 x 256.
constexpr int kTrayRightButtonDown = ((os::WmRButtonDown * TWIPS_PER_PIXEL) & 255) * 256;
// The value the handler has always compared with.
static_assert(kTrayRightButtonDown == 15360);  // NOLINT(readability-magic-numbers)

// What the menu offers besides its fixed items.
struct TrayMenuContent {
  // A delay counts down: 取消延时 is offered.
  bool delayRunning = false;
  // 最近截图's files, full paths, newest first; each is shown by its name.
  std::vector<std::string> recent;
};

// Pops up the menu at the pointer and returns the chosen command, 0 when the
// menu was dismissed: 截图, 贴图, 延时截图 ▸, 最近截图 ▸, 打开抓图目录, 设置,
// 退出程序.
std::int16_t ShowTrayMenu(Roles<Tray, Diagnostics> roles, WindowHandle mainWindow,
                          const TrayMenuContent& content = {});

}  // namespace morrowlin
