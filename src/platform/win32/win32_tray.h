// SPDX-License-Identifier: MIT
// The real notification area and popup menus.
#pragma once

// windows.h first: the shell and dialog headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/pixel_types.h"
#include "core/tray_icon_record.h"
#include "platform/tray.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

class Win32Tray : public virtual Tray {
 public:
  bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) override;
  bool ShowBalloon(const TrayIconRecord& icon, BalloonIcon kind, const std::string& title,
                   const std::string& text) override;
  bool WithdrawBalloon(const TrayIconRecord& icon) override;
  Point GetCursorPos() override;
  MenuHandle CreatePopupMenu() override;
  bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                      const std::string& text) override;
  int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                     WindowHandle window) override;
  bool DestroyMenu(MenuHandle menu) override;

 private:
  // How long a balloon asks to stay; the shell clamps it to its own limits.
  static constexpr UINT kBalloonMilliseconds = 10000;

  // The wide record up to its balloon fields, with no balloon text yet: the
  // icon stays as the narrow record added it, only the balloon changes.
  static NOTIFYICONDATAW BalloonRecord(const TrayIconRecord& icon);

  // Copies `text` into a fixed field, cut to fit with its NUL and never
  // between the halves of a surrogate pair.
  template <std::size_t N>
  static void CopyCut(const std::wstring& text, WCHAR (&field)[N]);
};

}  // namespace morrowlin::win32
