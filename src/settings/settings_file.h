// SPDX-License-Identifier: MIT
// config.ini beside the program: its keys, defaults and the values loaded
// from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/name_pattern.h"
#include "core/picture_format.h"
#include "core/program_state.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/roles.h"
#include "platform/windowing.h"
#include "settings/hotkeys.h"

namespace morrowlin {

inline constexpr const char* kDefaultOverlayHotkey = "CTRL+Q";
inline constexpr const char* kDefaultDirectHotkey = "CTRL+W";
// Empty: unless the user names one, the third hotkey takes no key from
// other programs.
inline constexpr const char* kDefaultPinHotkey = "";
// Empty as well: the active-window and full-screen keys take none by default.
inline constexpr const char* kDefaultActiveWindowHotkey = "";
inline constexpr const char* kDefaultFullScreenHotkey = "";
// The log beside config.ini, written when "log" is 1.
inline constexpr const char* kLogFileName = "morrowlin.log";
// The profile functions are handed a buffer of this many bytes; longer
// values come back cut to one byte less.
inline constexpr unsigned kReadBufferLength = 300;

// The stored value, or `defaultValue` when the key or the file is missing.
std::string ReadIni(Files& files, const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::string& file);

// The folder text that stands for the default folder: relative, so that the
// folder moves with the program.
inline constexpr const char* kDefaultCaptureFolderText = "cap";

// The capture directory used when "path" is not set: the "cap" folder
// beside the program.
std::string DefaultCaptureDir(Files& files);

// config.ini beside the program.
std::string ConfigFileOf(Files& files);

// Sends later log lines to morrowlin.log as well when config.ini says
// "log=1", and stops that otherwise. Also done before anything else at
// start, so that start-up failures reach the file the user switched on.
void ApplyLogSetting(Roles<Files, Diagnostics> roles, const std::string& configFile);

// What config.ini holds for the user to change: the texts as they stand in
// the file, the defaults where it has none.
struct Settings {
  std::string overlayHotkey = kDefaultOverlayHotkey;
  std::string directHotkey = kDefaultDirectHotkey;
  // The folder as written; the "cap" folder beside the program where the
  // file has no "path" (an empty one means that folder as well).
  std::string captureFolder;
  PictureFormat captureFormat = PictureFormat::Bitmap;
  // A direct capture that was written is announced.
  bool notify = true;
  // The third hotkey, which pins the clipboard's picture; empty takes no key.
  std::string pinHotkey;
  // A direct capture also goes onto the clipboard once its file is written.
  bool copyDirectCapture = false;
  // The fourth and fifth hotkeys (the active window, the monitor under the
  // pointer); empty takes no key.
  std::string activeWindowHotkey;
  std::string fullScreenHotkey;
  // The name pattern as written; the default's where the file has none.
  std::string namePattern = kDefaultNamePattern;
  // A recording's rate, pointer and time cap, each kept in its range.
  RecordingSettings recording;
  // How many files 最近截图 keeps (0 none), kept in its range.
  int recentCaptures = kDefaultRecentCaptures;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings config.ini holds: start-up and the settings window read them
// alike.
Settings LoadSettings(Files& files, const std::string& configFile);

// Writes every key the window edits; true when every one was written. A key that could
// not be is logged.
bool SaveSettings(Roles<Files, Diagnostics> roles, const std::string& configFile,
                  const Settings& settings);

// Why a name pattern as config.ini holds it cannot be used, in the words the
// user is shown; nothing when it can. Besides the pattern's own problems, a
// text too long to be read back whole is refused.
std::optional<std::string> NamePatternReason(const std::string& pattern);

// A hotkey that is not registered: its text as config.ini holds it (before
// any ",") and why.
struct HotkeyProblem {
  std::string text;
  HotkeyOutcome reason = HotkeyOutcome::NamesNoKey;
  friend bool operator==(const HotkeyProblem&, const HotkeyProblem&) = default;
};

// Registers the hotkeys from the file (the third only when it names one), loads the capture
// directory (and makes it, one level deep), the format of direct captures, the notice switch and
// the remembered selection. A selection that has not reached the file yet is kept: the file holds
// an older one. Returns the hotkeys that could not be registered, the overlay's first.
using SettingsRoles = Roles<Files, Windowing, Keyboard, Diagnostics>;
std::vector<HotkeyProblem> ApplySettings(ProgramState& state, SettingsRoles roles);

// Writes the remembered selection under "l", "t", "w", "h"; true when all
// four were written. A failure is logged, and the selection is marked as not
// yet stored until a later write succeeds.
bool WriteSelection(ProgramState& state, Roles<Files, Diagnostics> roles);

}  // namespace morrowlin
