// The real notification area and popup menus.
#pragma once

#include <shellapi.h>
#include <windows.h>

#include <cstring>

#include "platform/tray.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

class Win32Tray : public virtual Tray {
 public:
  bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) override {
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    // The original record layout; on 32-bit Windows that is the 88 bytes the
    // record names.
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = As<HWND>(record.hWnd);
    data.uID = record.uID;
    data.uFlags = record.uFlags;
    data.uCallbackMessage = record.uCallbackMessage;
    data.hIcon = As<HICON>(record.hIcon);
    std::memcpy(data.szTip, record.szTip.data(), sizeof data.szTip);
    data.szTip[sizeof data.szTip - 1] = '\0';
    return ::Shell_NotifyIconA(message, &data) != FALSE;
  }

  Point GetCursorPos() override {
    POINT pointer{0, 0};
    ::GetCursorPos(&pointer);
    return Point{pointer.x, pointer.y};
  }

  MenuHandle CreatePopupMenu() override { return Raw(::CreatePopupMenu()); }

  bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                      const std::string& text) override {
    // The wide entry point, so that the Chinese items show on any Windows.
    return AppendMenuW(As<HMENU>(menu), flags, id, Utf8ToWide(text).c_str()) != FALSE;
  }

  int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                     WindowHandle window) override {
    // A menu of a window in the background would stay open when the user
    // clicks elsewhere; the message after it lets it close properly.
    SetForegroundWindow(As<HWND>(window));
    const int command =
        ::TrackPopupMenu(As<HMENU>(menu), flags, x, y, reserved, As<HWND>(window), nullptr);
    PostMessageW(As<HWND>(window), WM_NULL, 0, 0);
    return command;
  }

  bool DestroyMenu(MenuHandle menu) override { return ::DestroyMenu(As<HMENU>(menu)) != FALSE; }
};

}  // namespace morrowlin::win32
