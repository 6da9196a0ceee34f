// SPDX-License-Identifier: MIT
// The optional third hotkey ("key3"), which pins the picture on the
// clipboard.
#pragma once

#include <optional>

#include "core/program_state.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/roles.h"
#include "platform/windowing.h"
#include "settings/settings_file.h"

namespace morrowlin {

// Registers the third hotkey from state.Hotkeys.PinText under HOTKEY_PIN.
// An empty text registers nothing and is no problem; otherwise what kept it
// from being registered, SameAsOther when the text describes the combination
// of "key1" or "key2" as config.ini holds them.
std::optional<HotkeyProblem> RegisterPinHotkey(const ProgramState& state,
                                               Roles<Windowing, Keyboard, Files> roles);

}  // namespace morrowlin
