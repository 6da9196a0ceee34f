// SPDX-License-Identifier: MIT
#include "platform/sim/sim_tray.h"

#include "platform/os_types.h"

namespace morrowlin::sim {

// Simulates the notification area and popup menus. Icons are kept by window and identifier, and
// add, modify and delete act on that map. Balloons and their withdrawal are accepted only for an
// icon in it, so after a shell restart they fail until the icon is added again. Menus are item
// lists by handle, where a popup item's id is its submenu's handle; TrackPopupMenu records the
// flattened items, runs the modal script and answers from the scripted choices.
bool SimTray::Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) {
  const auto key = std::make_pair(record.hWnd, record.uID);
  if (message == os::NimAdd) {
    ++trayAddAttempts_;
    // A count of -1 never reaches 0, so every add is refused; refused adds still count as
    // attempts.
    if (trayAddsToRefuse_ != 0) {
      if (trayAddsToRefuse_ > 0) --trayAddsToRefuse_;
      return false;
    }
    // A second add for the same window and identifier fails and the first record stays.
    if (record.cbSize != 88 || trayIcons_.count(key)) return false;
    trayIcons_[key] = record;
    return true;
  }
  if (message == os::NimModify) {
    // Only an icon the shell shows can be changed.
    const auto found = trayIcons_.find(key);
    if (found == trayIcons_.end() || record.cbSize != kTrayRecordSize) return false;
    found->second = record;
    return true;
  }
  // True only when an icon was there to remove.
  if (message == os::NimDelete) return trayIcons_.erase(key) > 0;
  return false;
}

bool SimTray::ShowBalloon(const TrayIconRecord& icon, BalloonIcon kind, const std::string& title,
                          const std::string& text) {
  // Only an icon the shell shows can carry a balloon.
  const auto key = std::make_pair(icon.hWnd, icon.uID);
  if (trayIcons_.count(key) == 0) return false;
  balloons_.push_back({key, kind, title, text});
  balloonUp_ = true;
  return true;
}

bool SimTray::WithdrawBalloon(const TrayIconRecord& icon) {
  if (trayIcons_.count(std::make_pair(icon.hWnd, icon.uID)) == 0) return false;
  // The balloon list keeps the withdrawn balloon; only the up flag clears.
  balloonUp_ = false;
  return true;
}

MenuHandle SimTray::CreatePopupMenu() {
  const MenuHandle menu = nextMenu_++;
  // operator[] makes an empty item list, so the handle is live for AppendMenuText and LiveMenus.
  menus_[menu];
  return menu;
}

bool SimTray::AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                             const std::string& text) {
  const auto found = menus_.find(menu);
  constexpr std::uint32_t kKnownFlags = os::MfPopup | os::MfSeparator | os::MfGrayed;
  if (found == menus_.end() || (flags & ~kKnownFlags) != 0 ||
      (refusedItem_ != 0 && id == refusedItem_))
    return false;
  // A popup item needs its submenu made first, since its id is that submenu's handle.
  if ((flags & os::MfPopup) != 0 && menus_.count(static_cast<MenuHandle>(id)) == 0) return false;
  found->second.push_back({id, text, flags});
  return true;
}

bool SimTray::DestroyMenu(MenuHandle menu) {
  const auto found = menus_.find(menu);
  if (found == menus_.end()) return false;
  // The items are copied before the erase; destroying a submenu that is already gone returns
  // false, which is ignored here.
  const std::vector<Item> items = found->second;
  menus_.erase(found);
  for (const Item& item : items) {
    if ((item.flags & os::MfPopup) != 0) DestroyMenu(static_cast<MenuHandle>(item.id));
  }
  return true;
}

std::vector<std::pair<std::uintptr_t, std::string>> SimTray::ItemsShown(
    MenuHandle menu, const std::string& prefix) const {
  std::vector<std::pair<std::uintptr_t, std::string>> shown;
  const auto found = menus_.find(menu);
  if (found == menus_.end()) return shown;
  for (const Item& item : found->second) {
    if ((item.flags & os::MfSeparator) != 0) {
      shown.emplace_back(0, prefix + "-");
    } else if ((item.flags & os::MfPopup) != 0) {
      shown.emplace_back(0, prefix + item.text);
      // With a popup "View" holding "Zoom" as 5, the list gets (0, "View") then (5, "View/Zoom").
      const auto inner = ItemsShown(static_cast<MenuHandle>(item.id), prefix + item.text + "/");
      shown.insert(shown.end(), inner.begin(), inner.end());
    } else {
      shown.emplace_back(item.id, prefix + item.text);
    }
  }
  return shown;
}

int SimTray::TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int,
                            WindowHandle window) {
  const auto found = menus_.find(menu);
  // An unknown menu returns 0 without recording anything.
  if (found == menus_.end()) return 0;
  menusShown_.push_back({ItemsShown(menu, ""), flags, {x, y}, window});
  RunModalEvents();
  return TakeNext(menuChoices_, 0);
}

}  // namespace morrowlin::sim
