// The real notification area and popup menus.
#pragma once

#include "platform/tray.h"

namespace morrowlin::win32 {

class Win32Tray : public virtual Tray {
 public:
  bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) override;
  Point GetCursorPos() override;
  MenuHandle CreatePopupMenu() override;
  bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                      const std::string& text) override;
  int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                     WindowHandle window) override;
  bool DestroyMenu(MenuHandle menu) override;
};

}  // namespace morrowlin::win32
