// SPDX-License-Identifier: MIT
#include "settings/pin_hotkey.h"

#include <string>

#include "settings/config_keys.h"
#include "settings/hotkeys.h"

namespace morrowlin {

std::optional<HotkeyProblem> RegisterPinHotkey(const ProgramState& state, Desktop& desktop) {
  if (state.PinHotkeyText.empty()) return std::nullopt;
  const HotkeyOutcome outcome = RegisterHotkeyText(desktop, state.ModifierNames, state.MainWindow,
                                                   HOTKEY_PIN, state.PinHotkeyText);
  if (outcome == HotkeyOutcome::Registered) return std::nullopt;
  if (outcome == HotkeyOutcome::Refused) {
    const auto pin = ParseHotkeyText(state.PinHotkeyText, state.ModifierNames, desktop);
    for (const auto& [key, fallback] :
         {std::pair{ConfigKeys::OverlayHotkey, kDefaultOverlayHotkey},
          std::pair{ConfigKeys::DirectHotkey, kDefaultDirectHotkey}}) {
      const std::string other = ReadIni(desktop, kSection, key, fallback, state.ConfigFile);
      if (ParseHotkeyText(other + ", ", state.ModifierNames, desktop) == pin) {
        return HotkeyProblem{state.PinHotkeyText, HotkeyOutcome::SameAsOther};
      }
    }
  }
  return HotkeyProblem{state.PinHotkeyText, outcome};
}

}  // namespace morrowlin
