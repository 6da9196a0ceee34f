#include "settings/settings_file.h"

#include <array>
#include <cstdint>

#include "core/number_rules.h"
#include "settings/hotkeys.h"

namespace morrowlin {

namespace {

struct SelectionKey {
  const char* key;
  std::int16_t ProgramState::*value;
};

constexpr std::array<SelectionKey, 4> kSelectionKeys{{
    {"l", &ProgramState::SelLeft},
    {"t", &ProgramState::SelTop},
    {"w", &ProgramState::SelWidth},
    {"h", &ProgramState::SelHeight},
}};

}  // namespace

std::string ReadIni(Desktop& desktop, const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::string& file) {
  return desktop.GetPrivateProfileStringA(section, key, defaultValue, kReadBufferLength, file);
}

std::string DefaultCaptureDir(Desktop& desktop) {
  return desktop.ApplicationDirectory() + "\\cap";
}

void ApplySettings(ProgramState& state, Desktop& desktop) {
  // The ", " keeps a stored text without a comma whole when the first piece
  // before a comma is taken.
  RegisterHotkeyText(desktop, state.ModifierNames, state.MainWindow, HOTKEY_OVERLAY,
                     ReadIni(desktop, kSection, "key1", kDefaultOverlayHotkey, state.ConfigFile) +
                         ", ");
  RegisterHotkeyText(desktop, state.ModifierNames, state.MainWindow, HOTKEY_DIRECT,
                     ReadIni(desktop, kSection, "key2", kDefaultDirectHotkey, state.ConfigFile) +
                         ", ");

  state.CaptureDir =
      ReadIni(desktop, kSection, "path", DefaultCaptureDir(desktop), state.ConfigFile);
  desktop.MakeDirectory(state.CaptureDir);

  for (const SelectionKey& entry : kSelectionKeys) {
    if (const auto value = ParseInt16(ReadIni(desktop, kSection, entry.key, "", state.ConfigFile))) {
      state.*entry.value = *value;
    }
  }
}

void WriteSelection(const ProgramState& state, Desktop& desktop) {
  for (const SelectionKey& entry : kSelectionKeys) {
    desktop.WritePrivateProfileStringA(kSection, entry.key, DecimalText(state.*entry.value),
                                       state.ConfigFile);
  }
}

}  // namespace morrowlin
