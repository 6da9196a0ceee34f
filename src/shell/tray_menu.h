// SPDX-License-Identifier: MIT
// The tray icon's right-button menu.
#pragma once

#include <cstdint>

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

// Pops up the menu at the pointer and returns the chosen command, 0 when the
// menu was dismissed.
std::int16_t ShowTrayMenu(Roles<Tray, Diagnostics> roles, WindowHandle mainWindow);

}  // namespace morrowlin
