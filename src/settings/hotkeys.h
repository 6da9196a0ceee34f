// SPDX-License-Identifier: MIT
// Hotkey texts such as "CTRL+Q" and their registration as system-wide
// hotkeys on the main window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/roles.h"
#include "platform/windowing.h"

namespace morrowlin {

// The hotkey masks of the modifiers in the order of their names (SHIFT,
// CTRL, ALT: DefaultModifierNames).
inline constexpr std::array<std::uint32_t, 3> kModifierMasks{os::ModShift, os::ModControl,
                                                             os::ModAlt};

constexpr int HOTKEY_OVERLAY = 101;
constexpr int HOTKEY_DIRECT = 102;
// The optional third hotkey: pins the picture on the clipboard.
constexpr int HOTKEY_PIN = 103;
// The optional fourth and fifth: the active window and the monitor under
// the pointer into the capture folder.
constexpr int HOTKEY_ACTIVE_WINDOW = 104;
constexpr int HOTKEY_FULL_SCREEN = 105;

struct HotkeyCombination {
  std::uint32_t modifiers = 0;
  std::uint32_t virtualKey = 0;
  friend bool operator==(const HotkeyCombination&, const HotkeyCombination&) = default;
};

// The combination a hotkey text describes, or nothing when it describes none.
// Only the part before the first "," counts. It splits at "+" into tokens,
// blanks around each ignored. Every token but the last that is a modifier
// name, in any case, adds that modifier; other tokens there count for
// nothing. The last token is the key:
//  - a modifier name, or empty: none (the text names no key);
//  - one character: the key that types it on the keyboard layout (a letter
//    in either case names its letter key), none when no key types it without
//    Shift or when it is a control character;
//  - several characters: the name of a key no character writes, in any
//    case (SPACE, TAB, INSERT, DELETE, HOME, END, PAGEUP, PAGEDOWN, UP,
//    DOWN, LEFT, RIGHT, PAUSE, PRINTSCREEN, and F1 to F24), else none.
// "F" alone describes none: it must not stand in for a function key, nor
// does "F0", "F25" or "F05".
std::optional<HotkeyCombination> ParseHotkeyText(std::string_view text,
                                                 const std::array<std::string, 3>& modifierNames,
                                                 Keyboard& keyboard);

// The key token a hotkey text gives for `virtualKey`: the key's name, or the
// printable ASCII character it types (a letter key's capital). Nothing for a
// key with neither, such as the modifier keys. The token may still describe
// no combination ("F").
std::optional<std::string> HotkeyKeyToken(std::uint32_t virtualKey, Keyboard& keyboard);

// A hotkey text as the user is shown it: the part that counts (before the
// first ","), without the blanks around it.
std::string HotkeyTextShown(std::string_view text);

enum class HotkeyOutcome {
  Registered,
  NamesNoKey,   // the text describes no combination
  Refused,      // the system refused it: another program holds it
  SameAsOther,  // the program's other hotkey holds the same combination
};

// Registers the hotkey `text` describes under `id`, and says whether it did
// and, if not, why (never SameAsOther: only the caller that registers
// both can tell that).
HotkeyOutcome RegisterHotkeyText(Roles<Windowing, Keyboard> roles,
                                 const std::array<std::string, 3>& modifierNames,
                                 WindowHandle window, int id, std::string_view text);

// Unregisters every hotkey identifier of the program on `window`.
void ReleaseHotkeys(Windowing& windowing, WindowHandle window);

}  // namespace morrowlin
