// SPDX-License-Identifier: MIT
// How the window handlers count the mouse buttons and modifier keys held
// during an event, and how hotkey texts spell the modifiers.
#pragma once

#include <array>
#include <string>

namespace morrowlin {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

inline constexpr int kShiftHeld = 1;
inline constexpr int kCtrlHeld = 2;
inline constexpr int kAltHeld = 4;
inline constexpr int kAnyModifierHeld = kShiftHeld | kCtrlHeld | kAltHeld;

// Modifier names as hotkey texts spell them, in the order of the bits above
// (the name at index i stands for bit 1 << i).
inline std::array<std::string, 3> DefaultModifierNames() { return {"SHIFT", "CTRL", "ALT"}; }

}  // namespace morrowlin
