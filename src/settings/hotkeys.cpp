#include "settings/hotkeys.h"

#include <vector>

namespace morrowlin {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// Mask values in the order of the modifier names: SHIFT, CTRL, ALT.
constexpr std::array<std::uint32_t, 3> kModifierMasks{os::ModShift, os::ModControl, os::ModAlt};

}  // namespace

std::optional<HotkeyCombination> ParseHotkeyText(
    std::string_view text, const std::array<std::string, 3>& modifierNames) {
  const std::string_view firstPiece = Split(text, ',').front();
  if (firstPiece.empty()) return std::nullopt;
  const std::vector<std::string_view> tokens = Split(firstPiece, '+');

  HotkeyCombination combination;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    for (std::size_t m = 0; m < modifierNames.size(); ++m) {
      if (tokens[i] == modifierNames[m]) {
        // Added, not or-ed: a repeated name counts twice, as it always has.
        combination.modifiers += kModifierMasks[m];
        break;
      }
    }
  }

  const std::string_view key = tokens.back();
  if (key.empty() || key.front() == 'F') return std::nullopt;
  const auto code = static_cast<unsigned char>(key.front());
  if (code == 0 || code >= 0x80) return std::nullopt;  // no key has that code
  combination.virtualKey = code;
  return combination;
}

void RegisterHotkeyText(Desktop& desktop, const std::array<std::string, 3>& modifierNames,
                        WindowHandle window, int id, std::string_view text) {
  if (const auto combination = ParseHotkeyText(text, modifierNames)) {
    desktop.RegisterHotKey(window, id, combination->modifiers, combination->virtualKey);
  }
}

void ReleaseHotkeys(Desktop& desktop, WindowHandle window) {
  desktop.UnregisterHotKey(window, HOTKEY_OVERLAY);
  desktop.UnregisterHotKey(window, HOTKEY_DIRECT);
}

}  // namespace morrowlin
