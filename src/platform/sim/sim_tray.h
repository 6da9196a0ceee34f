// SPDX-License-Identifier: MIT
// The simulated notification area: the icons shown, a shell that can refuse
// an add or be restarted, the balloons shown on them, and popup menus
// answered from a script.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/pixel_types.h"
#include "core/tray_icon_record.h"
#include "platform/sim/sim_modal.h"
#include "platform/tray.h"

namespace morrowlin::sim {

class SimTray : public virtual Tray, public virtual ModalScript {
 public:
  // Tray icons currently shown, by (window, identifier).
  std::map<std::pair<WindowHandle, std::uint32_t>, TrayIconRecord> TrayIcons() const {
    return trayIcons_;
  }
  // The shell refuses the next `count` adds (or every add with -1).
  void RefuseTrayAdds(int count) { trayAddsToRefuse_ = count; }
  int TrayAddAttempts() const { return trayAddAttempts_; }
  // The taskbar was re-created: every icon is gone.
  void RestartShell() { trayIcons_.clear(); }

  struct Balloon {
    std::pair<WindowHandle, std::uint32_t> icon;
    BalloonIcon kind;
    std::string title;
    std::string text;
  };
  // The balloons the shell took, in order.
  const std::vector<Balloon>& Balloons() const { return balloons_; }
  // Whether the last balloon is still up: shown and not withdrawn.
  bool BalloonUp() const { return balloonUp_; }

  // Popup menus: the pointer position, the user's coming choices (0
  // dismisses the menu), and what was shown.
  void SetCursor(Point position) { cursor_ = position; }
  void ChooseMenuItems(std::vector<int> commands) { menuChoices_ = std::move(commands); }
  // A submenu's items follow the item that opens it (shown as id 0), each
  // under "its text/the item's text"; a separator is (0, "-").
  struct ShownMenu {
    std::vector<std::pair<std::uintptr_t, std::string>> items;
    std::uint32_t flags;
    Point at;
    WindowHandle window;
  };
  const std::vector<ShownMenu>& MenusShown() const { return menusShown_; }
  int LiveMenus() const { return static_cast<int>(menus_.size()); }
  // The menu refuses the item of this command (0: none).
  void RefuseMenuItem(std::uintptr_t id) { refusedItem_ = id; }

  bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) override;
  bool ShowBalloon(const TrayIconRecord& icon, BalloonIcon kind, const std::string& title,
                   const std::string& text) override;
  bool WithdrawBalloon(const TrayIconRecord& icon) override;
  Point GetCursorPos() override { return cursor_; }
  MenuHandle CreatePopupMenu() override;
  bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                      const std::string& text) override;
  int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                     WindowHandle window) override;
  // With its submenus, as the system destroys them.
  bool DestroyMenu(MenuHandle menu) override;

 private:
  std::uintptr_t refusedItem_ = 0;
  std::map<std::pair<WindowHandle, std::uint32_t>, TrayIconRecord> trayIcons_;
  int trayAddsToRefuse_ = 0;
  int trayAddAttempts_ = 0;
  std::vector<Balloon> balloons_;
  bool balloonUp_ = false;

  Point cursor_;
  std::vector<int> menuChoices_;
  std::vector<ShownMenu> menusShown_;
  struct Item {
    std::uintptr_t id;
    std::string text;
    std::uint32_t flags;
  };
  std::vector<std::pair<std::uintptr_t, std::string>> ItemsShown(MenuHandle menu,
                                                                 const std::string& prefix) const;
  std::map<MenuHandle, std::vector<Item>> menus_;
  MenuHandle nextMenu_ = 0x300;
};

}  // namespace morrowlin::sim
