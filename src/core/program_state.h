// SPDX-License-Identifier: MIT
// Everything the running program remembers between events, kept by concern
// so that a routine can take the part it uses. One instance is owned by the
// running program (or by a test) and handed to the routines that use it;
// nothing here is a global. What an open window keeps (the overlay's frozen
// screen, say) lives with that window, not here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fixed_names.h"
#include "core/handles.h"
#include "core/input_state.h"
#include "core/picture_format.h"
#include "core/recent_captures.h"
#include "core/recording_limits.h"
#include "core/region_history.h"
#include "core/tray_icon_record.h"

namespace morrowlin {

// The hidden main window, the window that receives the tray icon's
// notifications, and the program icon.
struct ProgramWindows {
  WindowHandle MainWindow = 0;
  WindowHandle TrayWindow = 0;
  IconHandle ProgramIcon = 0;
  std::string Caption = kProgramCaption;
};

// The notification-area icon.
struct TrayState {
  TrayIconRecord Icon;
  // Every identifier under which the shell accepted the icon, so that the
  // exit removes each icon the program ever showed.
  std::vector<std::uint32_t> IconIds;
};

// The hotkeys as config.ini names them and what came of registering them.
struct HotkeyState {
  // Modifier names as hotkey texts spell them, at indices 0, 1, 2.
  std::array<std::string, 3> ModifierNames = DefaultModifierNames();
  // The overlay hotkey as config.ini names it, for the notices that tell the
  // user to press it.
  std::string OverlayText;
  bool OverlayRegistered = false;
  // Why that hotkey is not registered ("F5 无效"), so that no notice tells
  // the user to press a key that does nothing; empty while it is registered.
  std::string OverlayProblem;
  // The third hotkey as config.ini names it; empty when no key is taken.
  std::string PinText;
};

// The files and folders the program reads and writes.
struct ProgramFolders {
  std::string ConfigFile;
  // Directory of direct captures.
  std::string CaptureDir;
  // Why the stored folder text cannot be used, as the user is told (it is
  // too long to be read back whole, say); empty when it can. Until it is
  // fixed nothing is made or written there.
  std::string CaptureDirProblem;
};

// What a direct capture does besides writing its file, and in which format.
struct DirectCaptureSettings {
  // The format direct captures are written in.
  PictureFormat Format = PictureFormat::Bitmap;
  // A direct capture that was written is announced (config.ini "notify").
  bool NotifySuccess = true;
  // A direct capture also goes on the clipboard (config.ini "copy").
  bool CopyToClipboard = false;
  // The name pattern of the files written into the capture folder
  // (config.ini "name"); empty for the default. Only a pattern that makes
  // valid names is kept here.
  std::string NamePattern;
  // Why the stored pattern is not used (the default is, meanwhile), as the
  // user is told; empty when it is used.
  std::string NamePatternProblem;
};

// The remembered selection and the regions taken in this run.
struct SelectionState {
  // In twips, in desktop coordinates (the primary monitor's top-left is 0,
  // 0). 32 bits: a large screen's right and bottom parts lie beyond 32767
  // twips.
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // The selection above was chosen but could not be written to config.ini:
  // until a write succeeds, the file holds an older region that must not
  // replace it.
  bool Unsaved = false;
  // The user was told once that chosen regions are not being stored.
  bool NoticeShown = false;
  // The regions taken in this run (copied, saved or pinned), for the
  // overlay's "," and "."; the region remembered at start the oldest.
  RegionHistory History;
};

// How a recording (录制) is taken: frames a second, the pointer drawn in or
// not, and the time after which it stops by itself.
struct RecordingSettings {
  int FramesPerSecond = kRecordingFramesPerSecondDefault;
  bool DrawPointer = true;
  int LongestSeconds = kRecordingLongestSecondsDefault;
  friend bool operator==(const RecordingSettings&, const RecordingSettings&) = default;
};

// The files the program wrote lately, for the tray menu's 最近截图.
struct RecentState {
  // config.ini "recent": how many are kept; 0 keeps none.
  int Limit = kDefaultRecentCaptures;
  RecentCaptures Files{kDefaultRecentCaptures};
};

struct ProgramState {
  ProgramWindows Windows;
  TrayState Tray;
  HotkeyState Hotkeys;
  ProgramFolders Folders;
  DirectCaptureSettings DirectCapture;
  SelectionState Selection;
  RecordingSettings Recording;
  RecentState Recent;
};

}  // namespace morrowlin
