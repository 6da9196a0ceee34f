// SPDX-License-Identifier: MIT
#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/name_pattern.h"
#include "core/number_rules.h"
#include "core/picture_format.h"
#include "core/recording_limits.h"
#include "core/ui_texts.h"
#include "settings/capture_folder.h"
#include "settings/config_keys.h"
#include "settings/hotkeys.h"
#include "settings/optional_hotkeys.h"

namespace morrowlin {

namespace {

// Each entry pairs a config.ini key with a pointer to a SelectionState member. ApplySettings reads
// the selection through this one table and WriteSelection writes it, so the keys and members
// cannot drift apart between the two.
struct SelectionKey {
  const char* key;
  std::int32_t SelectionState::*value;
};

// The order is left, top, width, height. ApplySettings stores values[i] through entry i, so
// reading and assigning rely on the same index.
constexpr std::array<SelectionKey, 4> kSelectionKeys{{
    {ConfigKeys::SelLeft, &SelectionState::Left},
    {ConfigKeys::SelTop, &SelectionState::Top},
    {ConfigKeys::SelWidth, &SelectionState::Width},
    {ConfigKeys::SelHeight, &SelectionState::Height},
}};

// A number of config.ini kept in its range: a careless value ("100", "-3")
// becomes the nearest it allows, one that is no number the default.
int ReadClamped(Files& files, const char* key, int defaultValue, int (*clamp)(int),
                const std::string& configFile) {
  const auto value = ParseInt32(ReadIni(files, kSection, key, "", configFile));
  // The clamp is applied only to a parsed number. The default comes back as it is, so it must
  // already lie in the clamp's range.
  return value ? clamp(*value) : defaultValue;
}

}  // namespace

std::string ReadIni(Files& files, const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::string& file) {
  // The profile function gets a buffer of kReadBufferLength bytes, so a longer stored value comes
  // back cut to one byte less. The default is returned when the key or the file is missing.
  return files.GetPrivateProfileStringA(section, key, defaultValue, kReadBufferLength, file);
}

std::string DefaultCaptureDir(Files& files) {
  return files.ApplicationDirectory() + "\\" + kDefaultCaptureFolderText;
}

std::string ConfigFileOf(Files& files) { return files.ApplicationDirectory() + "\\config.ini"; }

void ApplyLogSetting(Roles<Files, Diagnostics> roles, const std::string& configFile) {
  Files& files = roles;
  // Only the exact text "1" switches the file log on. "2", "yes" or a missing key leave it off.
  const bool logToFile = ReadIni(files, kSection, ConfigKeys::Log, "", configFile) == "1";
  // An empty name is passed when the log is off, which is how logging to the file is stopped
  // again.
  roles.Get<Diagnostics>().SetLogFile(logToFile ? files.ApplicationDirectory() + "\\" + kLogFileName
                                                : "");
}

Settings LoadSettings(Files& files, const std::string& configFile) {
  Settings settings;
  settings.overlayHotkey =
      ReadIni(files, kSection, ConfigKeys::OverlayHotkey, kDefaultOverlayHotkey, configFile);
  settings.directHotkey =
      ReadIni(files, kSection, ConfigKeys::DirectHotkey, kDefaultDirectHotkey, configFile);
  // Read one byte further than a value is kept, so that a text too long to
  // come back whole is seen as such rather than used cut.
  settings.captureFolder = files.GetPrivateProfileStringA(kSection, ConfigKeys::CaptureFolder, "",
                                                          kReadBufferLength + 1, configFile);
  settings.captureFormat =
      FormatFromConfigValue(ReadIni(files, kSection, ConfigKeys::CaptureFormat, "", configFile));
  // Any value but "0", a missing key included, keeps the notice on. The copy switch below works
  // the other way round: only "1" turns it on.
  settings.notify = ReadIni(files, kSection, ConfigKeys::Notify, "", configFile) != "0";
  settings.pinHotkey =
      ReadIni(files, kSection, ConfigKeys::PinHotkey, kDefaultPinHotkey, configFile);
  settings.copyDirectCapture =
      ReadIni(files, kSection, ConfigKeys::CopyDirectCapture, "", configFile) == "1";
  settings.activeWindowHotkey = ReadIni(files, kSection, ConfigKeys::ActiveWindowHotkey,
                                        kDefaultActiveWindowHotkey, configFile);
  settings.fullScreenHotkey =
      ReadIni(files, kSection, ConfigKeys::FullScreenHotkey, kDefaultFullScreenHotkey, configFile);
  // One byte further than a value is kept, as for the folder: a pattern cut
  // short would name files the user never asked for.
  settings.namePattern = files.GetPrivateProfileStringA(
      kSection, ConfigKeys::NamePattern, kDefaultNamePattern, kReadBufferLength + 1, configFile);
  settings.recording.FramesPerSecond =
      ReadClamped(files, ConfigKeys::RecordingFramesPerSecond, kRecordingFramesPerSecondDefault,
                  ClampFramesPerSecond, configFile);
  // As with the notice, only "0" hides the pointer in recordings.
  settings.recording.DrawPointer =
      ReadIni(files, kSection, ConfigKeys::RecordingPointer, "", configFile) != "0";
  settings.recording.LongestSeconds =
      ReadClamped(files, ConfigKeys::RecordingLongestSeconds, kRecordingLongestSecondsDefault,
                  ClampLongestSeconds, configFile);
  settings.recentCaptures = ReadClamped(files, ConfigKeys::RecentCaptures, kDefaultRecentCaptures,
                                        ClampRecentCaptures, configFile);
  return settings;
}

// Numbers are clamped before they are written, so the file holds the same values LoadSettings
// would produce from it.
bool SaveSettings(Roles<Files, Diagnostics> roles, const std::string& configFile,
                  const Settings& settings) {
  Files& files = roles;
  Diagnostics& diagnostics = roles;
  // Switches are stored as "1" or "0", the texts LoadSettings compares them against.
  const struct {
    const char* key;
    std::string value;
  } texts[] = {
      {ConfigKeys::OverlayHotkey, settings.overlayHotkey},
      {ConfigKeys::DirectHotkey, settings.directHotkey},
      {ConfigKeys::CaptureFolder, settings.captureFolder},
      {ConfigKeys::CaptureFormat, ConfigValueOf(settings.captureFormat)},
      {ConfigKeys::Notify, settings.notify ? "1" : "0"},
      {ConfigKeys::PinHotkey, settings.pinHotkey},
      {ConfigKeys::CopyDirectCapture, settings.copyDirectCapture ? "1" : "0"},
      {ConfigKeys::ActiveWindowHotkey, settings.activeWindowHotkey},
      {ConfigKeys::FullScreenHotkey, settings.fullScreenHotkey},
      {ConfigKeys::NamePattern, settings.namePattern},
      {ConfigKeys::RecordingFramesPerSecond,
       DecimalText(ClampFramesPerSecond(settings.recording.FramesPerSecond))},
      {ConfigKeys::RecordingPointer, settings.recording.DrawPointer ? "1" : "0"},
      {ConfigKeys::RecordingLongestSeconds,
       DecimalText(ClampLongestSeconds(settings.recording.LongestSeconds))},
      {ConfigKeys::RecentCaptures, DecimalText(ClampRecentCaptures(settings.recentCaptures))}};
  bool written = true;
  for (const auto& text : texts) {
    // A failed key does not end the loop. Every remaining key is still tried, and the failure only
    // turns the result false.
    if (!files.WritePrivateProfileStringA(kSection, text.key, text.value, configFile)) {
      diagnostics.Log(std::string("settings: ") + text.key + " could not be written to " +
                      configFile);
      written = false;
    }
  }
  return written;
}

std::optional<std::string> NamePatternReason(const std::string& pattern) {
  // LoadSettings reads the pattern with a buffer of kReadBufferLength + 1 bytes. A 300-byte result
  // could therefore be a longer pattern cut short. So 299 bytes pass, and 300 or more are refused.
  if (pattern.size() >= kReadBufferLength) return std::string(kPatternTooLong);
  return PatternProblem(pattern);
}

std::vector<HotkeyProblem> ApplySettings(ProgramState& state, SettingsRoles roles) {
  Files& files = roles;
  Keyboard& keyboard = roles;
  const Settings settings = LoadSettings(files, state.Folders.ConfigFile);
  const std::string& overlayText = settings.overlayHotkey;
  const std::string& directText = settings.directHotkey;
  state.Hotkeys.OverlayText = HotkeyTextShown(overlayText);
  // The ", " keeps a stored text without a comma whole when the first piece
  // before a comma is taken.
  const HotkeyOutcome overlay =
      RegisterHotkeyText(roles, state.Hotkeys.ModifierNames, state.Windows.MainWindow,
                         HOTKEY_OVERLAY, overlayText + ", ");
  HotkeyOutcome direct =
      RegisterHotkeyText(roles, state.Hotkeys.ModifierNames, state.Windows.MainWindow,
                         HOTKEY_DIRECT, directText + ", ");
  // Overlay and direct are tested only for a refused direct key while the overlay is registered.
  // If both texts parse to the same combination, the refusal came from this program's own overlay
  // key, so it is reported as SameAsOther.
  if (direct == HotkeyOutcome::Refused && overlay == HotkeyOutcome::Registered &&
      ParseHotkeyText(directText + ", ", state.Hotkeys.ModifierNames, keyboard) ==
          ParseHotkeyText(overlayText + ", ", state.Hotkeys.ModifierNames, keyboard)) {
    direct = HotkeyOutcome::SameAsOther;
  }
  // OverlayRegistered is true only for a registered overlay key. Any other outcome, SameAsOther
  // included, leaves it false.
  state.Hotkeys.OverlayRegistered = overlay == HotkeyOutcome::Registered;
  std::vector<HotkeyProblem> problems;
  // Problems are collected in a fixed order: overlay first, then direct, then pin, active window
  // and full screen.
  if (overlay != HotkeyOutcome::Registered)
    problems.push_back({state.Hotkeys.OverlayText, overlay});
  if (direct != HotkeyOutcome::Registered)
    problems.push_back({HotkeyTextShown(directText), direct});
  state.Hotkeys.PinText = HotkeyTextShown(settings.pinHotkey);
  // Each optional key is compared with the keys before it, so that a key
  // named twice is told as such rather than as held by another program.
  std::vector<std::string> earlier{overlayText, directText};
  // The list of earlier texts grows as the loop runs. Pin is compared with overlay and direct, the
  // active-window key with those and pin, and full screen with all four before it.
  for (const auto& [id, text] : {std::pair{HOTKEY_PIN, settings.pinHotkey},
                                 std::pair{HOTKEY_ACTIVE_WINDOW, settings.activeWindowHotkey},
                                 std::pair{HOTKEY_FULL_SCREEN, settings.fullScreenHotkey}}) {
    if (const auto problem = RegisterOptionalHotkey(state, roles, id, text, earlier)) {
      problems.push_back(*problem);
    }
    // The text is added whether or not it registered, and even when empty, so later keys are
    // compared with every one before them.
    earlier.push_back(text);
  }

  // The log setting is applied again, so a "log" value changed since start-up takes effect here
  // too.
  ApplyLogSetting(roles, state.Folders.ConfigFile);

  // An empty problem text means the folder is usable.
  state.Folders.CaptureDirProblem =
      CaptureFolderTextReason(files, settings.captureFolder).value_or("");
  // CaptureDir is set even when the folder text has a problem. The directory is only made when
  // there is none.
  state.Folders.CaptureDir = CaptureDirFromText(files, settings.captureFolder);
  if (state.Folders.CaptureDirProblem.empty()) {
    files.MakeDirectory(state.Folders.CaptureDir);
  } else {
    roles.Get<Diagnostics>().Log("config: the capture folder is not used: " +
                                 state.Folders.CaptureDirProblem);
  }
  state.DirectCapture.Format = settings.captureFormat;
  state.DirectCapture.NotifySuccess = settings.notify;
  state.DirectCapture.CopyToClipboard = settings.copyDirectCapture;
  state.Recording = settings.recording;
  state.Recent.Limit = settings.recentCaptures;
  state.DirectCapture.NamePatternProblem =
      NamePatternReason(settings.namePattern).value_or(std::string());
  // A refused pattern is replaced by the default one. Its problem text stays in state so it can be
  // shown alongside.
  state.DirectCapture.NamePattern =
      state.DirectCapture.NamePatternProblem.empty() ? settings.namePattern : kDefaultNamePattern;
  if (!state.DirectCapture.NamePatternProblem.empty()) {
    roles.Get<Diagnostics>().Log("config: the name pattern \"" + settings.namePattern +
                                 "\" is not used: " + state.DirectCapture.NamePatternProblem);
  }

  // An unsaved selection is newer than the one in the file. Returning here keeps it from being
  // overwritten by older values.
  if (state.Selection.Unsaved) return problems;

  // All four values or none: a selection taken in part would be a region the
  // user never chose.
  std::array<std::int32_t, kSelectionKeys.size()> values{};
  // All four values are parsed into a local array first. A missing or non-numeric key returns with
  // the selection untouched.
  for (std::size_t i = 0; i < kSelectionKeys.size(); ++i) {
    const auto value =
        ParseInt32(ReadIni(files, kSection, kSelectionKeys[i].key, "", state.Folders.ConfigFile));
    if (!value) return problems;
    values[i] = *value;
  }
  for (std::size_t i = 0; i < kSelectionKeys.size(); ++i)
    state.Selection.*kSelectionKeys[i].value = values[i];
  return problems;
}

bool WriteSelection(ProgramState& state, Roles<Files, Diagnostics> roles) {
  Files& files = roles;
  bool written = true;
  for (const SelectionKey& entry : kSelectionKeys) {
    // The write comes before "&& written" so that it is not short-circuited. After one failure the
    // remaining keys are still written.
    written = files.WritePrivateProfileStringA(kSection, entry.key,
                                               DecimalText(state.Selection.*entry.value),
                                               state.Folders.ConfigFile) &&
              written;
  }
  // Unsaved stays true until a write of all four succeeds. Until then ApplySettings keeps the
  // in-memory selection rather than the file's.
  state.Selection.Unsaved = !written;
  if (!written) {
    roles.Get<Diagnostics>().Log("config: the selection could not be written to " +
                                 state.Folders.ConfigFile);
  }
  return written;
}

}  // namespace morrowlin
