// SPDX-License-Identifier: MIT
// Everything the running program remembers between events. One instance is
// owned by the running program (or by a test) and handed to the routines
// that use it; nothing here is a global.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fixed_names.h"
#include "core/handles.h"
#include "core/input_state.h"
#include "core/picture_format.h"
#include "core/region_history.h"
#include "core/tray_icon_record.h"

namespace morrowlin {

class FrozenScreen;

struct ProgramState {
  // Modifier names as hotkey texts spell them, at indices 0, 1, 2.
  std::array<std::string, 3> ModifierNames = DefaultModifierNames();

  // The hidden main window, the window that receives the tray icon's
  // notifications, and the program icon.
  WindowHandle MainWindow = 0;
  WindowHandle TrayWindow = 0;
  IconHandle ProgramIcon = 0;
  std::string Caption = kProgramCaption;

  TrayIconRecord TrayIcon;
  // Every identifier under which the shell accepted the icon, so that the
  // exit removes each icon the program ever showed.
  std::vector<std::uint32_t> TrayIconIds;
  std::string ConfigFile;

  // Directory of direct captures.
  std::string CaptureDir;
  // Why the stored folder text cannot be used, as the user is told (it is
  // too long to be read back whole, say); empty when it can. Until it is
  // fixed nothing is made or written there.
  std::string CaptureDirProblem;
  // The format direct captures are written in.
  PictureFormat CaptureFormat = PictureFormat::Bitmap;
  // The overlay hotkey as config.ini names it, for the notices that tell the
  // user to press it.
  std::string OverlayHotkeyText;
  bool OverlayHotkeyRegistered = false;
  // Why that hotkey is not registered ("F5 无效"), so that no notice tells
  // the user to press a key that does nothing; empty while it is registered.
  std::string OverlayHotkeyProblem;
  // A direct capture that was written is announced (config.ini "notify").
  bool NotifySuccess = true;
  // The third hotkey as config.ini names it; empty when no key is taken.
  std::string PinHotkeyText;
  // A direct capture also goes on the clipboard (config.ini "copy").
  bool CopyDirectCapture = false;

  // The remembered selection, in twips, in desktop coordinates (the primary
  // monitor's top-left is 0, 0). 32 bits: a large screen's right and bottom
  // parts lie beyond 32767 twips.
  std::int32_t SelLeft = 0;
  std::int32_t SelTop = 0;
  std::int32_t SelWidth = 0;
  std::int32_t SelHeight = 0;
  // The selection above was chosen but could not be written to config.ini:
  // until a write succeeds, the file holds an older region that must not
  // replace it.
  bool SelectionUnsaved = false;
  // The user was told once that chosen regions are not being stored.
  bool SelectionNoticeShown = false;
  // The regions taken in this run (copied, saved or pinned), for the
  // overlay's "," and "."; the region remembered at start the oldest.
  RegionHistory History;

  // The overlay's frozen screen while the overlay is open: a direct capture
  // meanwhile takes its region from it, never the overlay itself.
  const FrozenScreen* OpenOverlayScreen = nullptr;
};

}  // namespace morrowlin
