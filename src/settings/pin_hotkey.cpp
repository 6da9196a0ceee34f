// SPDX-License-Identifier: MIT
#include "settings/pin_hotkey.h"

#include <string>

#include "settings/config_keys.h"
#include "settings/hotkeys.h"

namespace morrowlin {

std::optional<HotkeyProblem> RegisterPinHotkey(const ProgramState& state,
                                               Roles<Windowing, Keyboard, Files> roles) {
  Keyboard& keyboard = roles;
  // An empty pin text registers nothing and is no problem; a non-empty one is passed on untrimmed.
  if (state.Hotkeys.PinText.empty()) return std::nullopt;
  const HotkeyOutcome outcome =
      RegisterHotkeyText(roles, state.Hotkeys.ModifierNames, state.Windows.MainWindow, HOTKEY_PIN,
                         state.Hotkeys.PinText);
  if (outcome == HotkeyOutcome::Registered) return std::nullopt;
  if (outcome == HotkeyOutcome::Refused) {
    const auto pin = ParseHotkeyText(state.Hotkeys.PinText, state.Hotkeys.ModifierNames, keyboard);
    // The two main hotkeys are read back from config.ini each time, with their defaults standing
    // in for a missing key. The first one that matches makes the problem SameAsOther.
    for (const auto& [key, fallback] :
         {std::pair{ConfigKeys::OverlayHotkey, kDefaultOverlayHotkey},
          std::pair{ConfigKeys::DirectHotkey, kDefaultDirectHotkey}}) {
      const std::string other = ReadIni(roles, kSection, key, fallback, state.Folders.ConfigFile);
      if (ParseHotkeyText(other + ", ", state.Hotkeys.ModifierNames, keyboard) == pin) {
        return HotkeyProblem{state.Hotkeys.PinText, HotkeyOutcome::SameAsOther};
      }
    }
  }
  // Otherwise the outcome stands: NamesNoKey, or Refused with no match among the main hotkeys.
  return HotkeyProblem{state.Hotkeys.PinText, outcome};
}

}  // namespace morrowlin
