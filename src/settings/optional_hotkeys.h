// SPDX-License-Identifier: MIT
// The optional hotkeys ("key3" pins the clipboard's picture, "key4" and
// "key5" write the active window and the screen), which take no key unless
// config.ini names one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "platform/keyboard.h"
#include "platform/roles.h"
#include "platform/windowing.h"
#include "settings/settings_file.h"

namespace morrowlin {

// Registers the hotkey `text` names under `id`. An empty text (before any
// ",") registers nothing and is no problem; otherwise what kept it from
// being registered, SameAsOther when it names the combination of one of
// `earlier` (the texts of the program's hotkeys registered before it).
std::optional<HotkeyProblem> RegisterOptionalHotkey(const ProgramState& state,
                                                    Roles<Windowing, Keyboard> roles, int id,
                                                    const std::string& text,
                                                    const std::vector<std::string>& earlier);

}  // namespace morrowlin
