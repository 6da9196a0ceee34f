// The optional third hotkey ("key3", which pins the picture on the
// clipboard) and the switch that also copies a direct capture ("copy").
#pragma once

#include <optional>

#include "core/program_state.h"
#include "platform/desktop.h"
#include "settings/settings_file.h"

namespace morrowlin {

// Empty: unless the user names one, the third hotkey takes no key from
// other programs.
inline constexpr const char* kDefaultPinHotkey = "";

// Reads "key3" (as the user is shown it) and "copy" ("1" switches it on)
// into the state.
void ReadPinAndCopySettings(ProgramState& state, Files& files);

// Registers the third hotkey from state.PinHotkeyText under HOTKEY_PIN.
// An empty text registers nothing and is no problem; otherwise what kept it
// from being registered, SameAsOther when the text describes the combination
// of "key1" or "key2" as config.ini holds them.
std::optional<HotkeyProblem> RegisterPinHotkey(const ProgramState& state, Desktop& desktop);

}  // namespace morrowlin
