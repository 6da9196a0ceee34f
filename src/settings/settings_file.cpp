#include "settings/settings_file.h"

#include <array>
#include <cstdint>

#include "capture/picture_format.h"
#include "core/number_rules.h"
#include "settings/capture_folder.h"
#include "settings/hotkeys.h"

namespace morrowlin {

namespace {

struct SelectionKey {
  const char* key;
  std::int32_t ProgramState::*value;
};

constexpr std::array<SelectionKey, 4> kSelectionKeys{{
    {ConfigKeys::SelLeft, &ProgramState::SelLeft},
    {ConfigKeys::SelTop, &ProgramState::SelTop},
    {ConfigKeys::SelWidth, &ProgramState::SelWidth},
    {ConfigKeys::SelHeight, &ProgramState::SelHeight},
}};

}  // namespace

std::string ReadIni(Files& files, const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::string& file) {
  return files.GetPrivateProfileStringA(section, key, defaultValue, kReadBufferLength, file);
}

std::string DefaultCaptureDir(Files& files) { return files.ApplicationDirectory() + "\\cap"; }

void ApplySettings(ProgramState& state, Desktop& desktop) {
  // The ", " keeps a stored text without a comma whole when the first piece
  // before a comma is taken.
  RegisterHotkeyText(desktop, state.ModifierNames, state.MainWindow, HOTKEY_OVERLAY,
                     ReadIni(desktop, kSection, ConfigKeys::OverlayHotkey, kDefaultOverlayHotkey,
                             state.ConfigFile) +
                         ", ");
  RegisterHotkeyText(
      desktop, state.ModifierNames, state.MainWindow, HOTKEY_DIRECT,
      ReadIni(desktop, kSection, ConfigKeys::DirectHotkey, kDefaultDirectHotkey, state.ConfigFile) +
          ", ");

  const bool logToFile = ReadIni(desktop, kSection, ConfigKeys::Log, "", state.ConfigFile) == "1";
  desktop.SetLogFile(logToFile ? desktop.ApplicationDirectory() + "\\" + kLogFileName : "");

  state.CaptureDir = CaptureDirFromText(
      desktop, ReadIni(desktop, kSection, ConfigKeys::CaptureFolder, "", state.ConfigFile));
  desktop.MakeDirectory(state.CaptureDir);
  state.CaptureFormat = FormatFromConfigValue(
      ReadIni(desktop, kSection, ConfigKeys::CaptureFormat, "", state.ConfigFile));

  if (state.SelectionUnsaved) return;

  // All four values or none: a selection taken in part would be a region the
  // user never chose.
  std::array<std::int32_t, kSelectionKeys.size()> values{};
  for (std::size_t i = 0; i < kSelectionKeys.size(); ++i) {
    const auto value =
        ParseInt32(ReadIni(desktop, kSection, kSelectionKeys[i].key, "", state.ConfigFile));
    if (!value) return;
    values[i] = *value;
  }
  for (std::size_t i = 0; i < kSelectionKeys.size(); ++i)
    state.*kSelectionKeys[i].value = values[i];
}

bool WriteSelection(ProgramState& state, Files& files, Diagnostics& diagnostics) {
  bool written = true;
  for (const SelectionKey& entry : kSelectionKeys) {
    written = files.WritePrivateProfileStringA(kSection, entry.key, DecimalText(state.*entry.value),
                                               state.ConfigFile) &&
              written;
  }
  state.SelectionUnsaved = !written;
  if (!written) {
    diagnostics.Log("config: the selection could not be written to " + state.ConfigFile);
  }
  return written;
}

}  // namespace morrowlin
