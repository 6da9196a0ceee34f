// SPDX-License-Identifier: MIT
#include "settings/pin_hotkey.h"

#include <string>

#include "settings/config_keys.h"
#include "settings/hotkeys.h"

namespace morrowlin {

std::optional<HotkeyProblem> RegisterPinHotkey(const ProgramState& state,
                                               Roles<Windowing, Keyboard, Files> roles) {
  Keyboard& keyboard = roles;
  if (state.PinHotkeyText.empty()) return std::nullopt;
  const HotkeyOutcome outcome = RegisterHotkeyText(roles, state.ModifierNames, state.MainWindow,
                                                   HOTKEY_PIN, state.PinHotkeyText);
  if (outcome == HotkeyOutcome::Registered) return std::nullopt;
  if (outcome == HotkeyOutcome::Refused) {
    const auto pin = ParseHotkeyText(state.PinHotkeyText, state.ModifierNames, keyboard);
    for (const auto& [key, fallback] :
         {std::pair{ConfigKeys::OverlayHotkey, kDefaultOverlayHotkey},
          std::pair{ConfigKeys::DirectHotkey, kDefaultDirectHotkey}}) {
      const std::string other = ReadIni(roles, kSection, key, fallback, state.ConfigFile);
      if (ParseHotkeyText(other + ", ", state.ModifierNames, keyboard) == pin) {
        return HotkeyProblem{state.PinHotkeyText, HotkeyOutcome::SameAsOther};
      }
    }
  }
  return HotkeyProblem{state.PinHotkeyText, outcome};
}

}  // namespace morrowlin
