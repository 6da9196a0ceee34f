// Hotkey texts such as "CTRL+Q" and their registration as system-wide
// hotkeys on the main window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace morrowlin {

constexpr int HOTKEY_OVERLAY = 101;
constexpr int HOTKEY_DIRECT = 102;

struct HotkeyCombination {
  std::uint32_t modifiers = 0;
  std::uint32_t virtualKey = 0;
  friend bool operator==(const HotkeyCombination&, const HotkeyCombination&) = default;
};

// The combination a hotkey text describes, or nothing when it describes none.
// Only the part before the first "," counts; every "+"-separated token but the
// last is a modifier name (matched exactly: "SHIFT" adds 4, "CTRL" 2, "ALT"
// 1, anything else nothing); the last token's first character is the key
// code. A key token starting with "F" describes none (function-key names
// such as F5 are not understood), and neither does an empty, NUL or non-ASCII one.
std::optional<HotkeyCombination> ParseHotkeyText(
    std::string_view text, const std::array<std::string, 3>& modifierNames);

// Registers the hotkey `text` describes under `id`. A text that describes
// none, or a combination the system refuses, is silently not registered.
void RegisterHotkeyText(Desktop& desktop, const std::array<std::string, 3>& modifierNames,
                        WindowHandle window, int id, std::string_view text);

// Unregisters both hotkey identifiers on `window`.
void ReleaseHotkeys(Desktop& desktop, WindowHandle window);

}  // namespace morrowlin
