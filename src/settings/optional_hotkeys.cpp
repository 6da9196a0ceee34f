// SPDX-License-Identifier: MIT
#include "settings/optional_hotkeys.h"

#include "settings/hotkeys.h"

namespace morrowlin {

std::optional<HotkeyProblem> RegisterOptionalHotkey(const ProgramState& state,
                                                    Roles<Windowing, Keyboard> roles, int id,
                                                    const std::string& text,
                                                    const std::vector<std::string>& earlier) {
  Keyboard& keyboard = roles;
  // The trimmed part before the first comma; when it is empty, config.ini names no key for this
  // hotkey.
  const std::string shown = HotkeyTextShown(text);
  if (shown.empty()) return std::nullopt;
  const HotkeyOutcome outcome =
      RegisterHotkeyText(roles, state.Hotkeys.ModifierNames, state.Windows.MainWindow, id, shown);
  if (outcome == HotkeyOutcome::Registered) return std::nullopt;
  // Only a refusal is checked against the earlier texts; a text naming no key is reported as it
  // is.
  if (outcome == HotkeyOutcome::Refused) {
    const auto combination = ParseHotkeyText(shown, state.Hotkeys.ModifierNames, keyboard);
    for (const std::string& other : earlier) {
      // The ", " keeps a stored text without a comma whole, as at start-up.
      if (ParseHotkeyText(other + ", ", state.Hotkeys.ModifierNames, keyboard) == combination) {
        return HotkeyProblem{shown, HotkeyOutcome::SameAsOther};
      }
    }
  }
  // A refusal that matches no earlier text, or a text naming no key, comes back with the shown
  // text.
  return HotkeyProblem{shown, outcome};
}

}  // namespace morrowlin
