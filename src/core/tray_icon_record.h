// SPDX-License-Identifier: MIT
// The record that describes the program's notification icon to the shell.
#pragma once

#include <array>
#include <cstdint>

#include "core/handles.h"

namespace morrowlin {

// The message that carries the icon's notifications: WM_MOUSEMOVE.
constexpr std::uint32_t kTrayCallbackMessage = 0x200;
// The notification-icon record (NOTIFYICONDATA in its original 88-byte form
// on 32-bit Windows). szTip holds bytes in the system code page.
constexpr std::uint32_t kTrayRecordSize = 88;
// NIF_MESSAGE | NIF_ICON | NIF_TIP: callback message, icon and tip are valid.
constexpr std::uint32_t kTrayMessageIconTip = 7;
struct TrayIconRecord {
  std::uint32_t cbSize = kTrayRecordSize;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = kTrayMessageIconTip;
  std::uint32_t uCallbackMessage = kTrayCallbackMessage;  // arrives as the mouse-move message
  IconHandle hIcon = 0;
  std::array<char, 64> szTip{};
};

}  // namespace morrowlin
