// SPDX-License-Identifier: MIT
// The notification-area role: the tray icon and its right-button menu.
#pragma once

#include <cstdint>
#include <string>

#include "core/handles.h"
#include "core/pixel_types.h"
#include "core/tray_icon_record.h"

namespace morrowlin {

// The icon a balloon notice shows beside its title.
enum class BalloonIcon { Info, Warning };

class Tray {
 public:
  virtual ~Tray() = default;

  // Non-zero (true) on success.
  virtual bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) = 0;

  // A balloon notice on the icon `icon` names (its window and identifier):
  // a short title and one line. The shell shows it when it can; nothing
  // waits for it. False when the shell refused it (no such icon).
  virtual bool ShowBalloon(const TrayIconRecord& icon, BalloonIcon kind, const std::string& title,
                           const std::string& text) = 0;
  // Takes away the icon's balloon, shown or still waiting for its turn.
  // False when the shell refused (no such icon).
  virtual bool WithdrawBalloon(const TrayIconRecord& icon) = 0;

  virtual Point GetCursorPos() = 0;  // in screen pixels
  virtual MenuHandle CreatePopupMenu() = 0;
  // AppendMenu with a text item.
  virtual bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                              const std::string& text) = 0;
  // Blocks until the menu closes; with TPM_RETURNCMD the chosen command, 0
  // when none.
  virtual int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                             WindowHandle window) = 0;
  virtual bool DestroyMenu(MenuHandle menu) = 0;
};

}  // namespace morrowlin
