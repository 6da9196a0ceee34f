// Everything the running program remembers between events. One instance is
// owned by the running program (or by a test) and handed to the routines
// that use it; nothing here is a global.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/input_state.h"
#include "platform/os_types.h"

namespace morrowlin {

struct ProgramState {
  // Modifier names as hotkey texts spell them, at indices 0, 1, 2.
  std::array<std::string, 3> ModifierNames = DefaultModifierNames();

  // The hidden main window, the window that receives the tray icon's
  // notifications, and the program icon.
  WindowHandle MainWindow = 0;
  WindowHandle TrayWindow = 0;
  IconHandle ProgramIcon = 0;
  std::string Caption = "Morrowlin";

  TrayIconRecord TrayIcon;
  std::string ConfigFile;
  ProcedureHandle OldWndProc = 0;

  // Directory of direct captures.
  std::string CaptureDir;

  // The remembered selection, in twips.
  std::int16_t SelLeft = 0;
  std::int16_t SelTop = 0;
  std::int16_t SelWidth = 0;
  std::int16_t SelHeight = 0;
};

}  // namespace morrowlin
