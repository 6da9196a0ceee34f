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

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// Mask values in the order of the modifier names: SHIFT, CTRL, ALT.
constexpr std::array<std::uint32_t, 3> kModifierMasks{os::ModShift, os::ModControl, os::ModAlt};

std::optional<std::uint32_t> ModifierMask(std::string_view token,
                                          const std::array<std::string, 3>& modifierNames) {
  for (std::size_t m = 0; m < modifierNames.size(); ++m) {
    if (SameIgnoringCase(token, modifierNames[m])) return kModifierMasks[m];
  }
  return std::nullopt;
}

struct KeyName {
  std::string_view name;
  std::uint32_t virtualKey;
};

// The keys a user binds that no character writes, by their virtual-key codes.
constexpr KeyName kKeyNames[] = {
    {"SPACE", 0x20},  {"TAB", 0x09},     {"INSERT", 0x2D},   {"DELETE", 0x2E},
    {"HOME", 0x24},   {"END", 0x23},     {"PAGEUP", 0x21},   {"PAGEDOWN", 0x22},
    {"UP", 0x26},     {"DOWN", 0x28},    {"LEFT", 0x25},     {"RIGHT", 0x27},
    {"PAUSE", 0x13},  {"PRINTSCREEN", kPrintScreenKey},
};

// The one code point `text` holds in UTF-8, or nothing when it holds another
// number of them or is not well-formed.
std::optional<char32_t> SingleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below it the sequence is an overlong form
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return value;
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::optional<std::uint32_t> KeyOfToken(std::string_view key, Keyboard& keyboard) {
  if (key.empty() || AsciiUpper(key.front()) == 'F') return std::nullopt;
  if (const auto character = SingleCharacter(key)) {
    if (IsControlCharacter(*character)) return std::nullopt;
    return keyboard.KeyForCharacter(*character);
  }
  for (const KeyName& named : kKeyNames) {
    if (SameIgnoringCase(key, named.name)) return named.virtualKey;
  }
  return std::nullopt;
}

}  // namespace

std::optional<HotkeyCombination> ParseHotkeyText(std::string_view text,
                                                 const std::array<std::string, 3>& modifierNames,
                                                 Keyboard& keyboard) {
  const std::vector<std::string_view> tokens = Split(Split(text, ',').front(), '+');

  HotkeyCombination combination;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    // Or-ed: a repeated name is the same modifier once more.
    combination.modifiers |= ModifierMask(TrimBlanks(tokens[i]), modifierNames).value_or(0);
  }

  const std::string_view key = TrimBlanks(tokens.back());
  // A lone modifier name read as a key would bind its first letter.
  if (ModifierMask(key, modifierNames)) return std::nullopt;
  const auto virtualKey = KeyOfToken(key, keyboard);
  if (!virtualKey) return std::nullopt;
  combination.virtualKey = *virtualKey;
  return combination;
}

std::optional<std::string> HotkeyKeyToken(std::uint32_t virtualKey, Keyboard& keyboard) {
  for (const KeyName& named : kKeyNames) {
    if (named.virtualKey == virtualKey) return std::string(named.name);
  }
  // Capitals come before small letters, so a letter key gives its capital.
  for (char c = '!'; c <= '~'; ++c) {
    if (c == '+' || c == ',') continue;  // they separate the text itself
    if (keyboard.KeyForCharacter(static_cast<char32_t>(c)) == virtualKey) return std::string(1, c);
  }
  return std::nullopt;
}

void RegisterHotkeyText(Desktop& desktop, const std::array<std::string, 3>& modifierNames,
                        WindowHandle window, int id, std::string_view text) {
  if (const auto combination = ParseHotkeyText(text, modifierNames, desktop)) {
    desktop.RegisterHotKey(window, id, combination->modifiers, combination->virtualKey);
  }
}

void ReleaseHotkeys(Desktop& desktop, WindowHandle window) {
  desktop.UnregisterHotKey(window, HOTKEY_OVERLAY);
  desktop.UnregisterHotKey(window, HOTKEY_DIRECT);
}

}  // namespace morrowlin
