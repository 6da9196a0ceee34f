// SPDX-License-Identifier: MIT
#include "settings/hotkeys.h"

#include <string>
#include <vector>

#include "core/text.h"
#include "core/utf8.h"
#include "core/virtual_keys.h"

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

std::optional<std::uint32_t> ModifierMask(std::string_view token,
                                          const std::array<std::string, 3>& modifierNames) {
  for (std::size_t m = 0; m < modifierNames.size(); ++m) {
    if (EqualIgnoringCase(token, modifierNames[m])) return kModifierMasks[m];
  }
  return std::nullopt;
}

struct KeyName {
  std::string_view name;
  std::uint32_t virtualKey;
};

// The keys a user binds that no character writes, by their virtual-key codes.
constexpr KeyName kKeyNames[] = {
    {"SPACE", kSpaceKey},   {"TAB", kTabKey},
    {"INSERT", kInsertKey}, {"DELETE", kDeleteKey},
    {"HOME", kHomeKey},     {"END", kEndKey},
    {"PAGEUP", kPageUpKey}, {"PAGEDOWN", kPageDownKey},
    {"UP", kUpKey},         {"DOWN", kDownKey},
    {"LEFT", kLeftKey},     {"RIGHT", kRightKey},
    {"PAUSE", kPauseKey},   {"PRINTSCREEN", kPrintScreenKey},
};

// The function key a token such as "F5" or "f12" names: "F" and a number
// from 1 to 24 written without a leading zero. "F" alone names none.
std::optional<std::uint32_t> FunctionKeyOf(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || AsciiUpper(key.front()) != 'F' || key[1] == '0') {
    return std::nullopt;
  }
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number < 1 || number > kFunctionKeyCount) return std::nullopt;
  return kF1Key + static_cast<std::uint32_t>(number - 1);
}

std::optional<std::uint32_t> KeyOfToken(std::string_view key, Keyboard& keyboard) {
  if (key.empty()) return std::nullopt;
  // No key name starts with "F" but a function key's, and "F" alone must not
  // stand in for one as the letter it is.
  if (AsciiUpper(key.front()) == 'F') return FunctionKeyOf(key);
  if (const auto character = SingleCharacter(key)) {
    if (IsControlCharacter(*character)) return std::nullopt;
    return keyboard.KeyForCharacter(*character);
  }
  for (const KeyName& named : kKeyNames) {
    if (EqualIgnoringCase(key, named.name)) return named.virtualKey;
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
  if (virtualKey >= kF1Key && virtualKey < kF1Key + kFunctionKeyCount) {
    // Appended, not "F" + ...: GCC 12 warns falsely about that form.
    std::string token(1, 'F');
    token += std::to_string(virtualKey - kF1Key + 1);
    return token;
  }
  // Capitals come before small letters, so a letter key gives its capital.
  for (char c = '!'; c <= '~'; ++c) {
    if (c == '+' || c == ',') continue;  // they separate the text itself
    if (keyboard.KeyForCharacter(static_cast<char32_t>(c)) == virtualKey) return std::string(1, c);
  }
  return std::nullopt;
}

std::string HotkeyTextShown(std::string_view text) {
  return std::string(TrimBlanks(Split(text, ',').front()));
}

HotkeyOutcome RegisterHotkeyText(Roles<Windowing, Keyboard> roles,
                                 const std::array<std::string, 3>& modifierNames,
                                 WindowHandle window, int id, std::string_view text) {
  const auto combination = ParseHotkeyText(text, modifierNames, roles);
  if (!combination) return HotkeyOutcome::NamesNoKey;
  return roles.Get<Windowing>().RegisterHotKey(window, id, combination->modifiers,
                                               combination->virtualKey)
             ? HotkeyOutcome::Registered
             : HotkeyOutcome::Refused;
}

void ReleaseHotkeys(Windowing& windowing, WindowHandle window) {
  windowing.UnregisterHotKey(window, HOTKEY_OVERLAY);
  windowing.UnregisterHotKey(window, HOTKEY_DIRECT);
  windowing.UnregisterHotKey(window, HOTKEY_PIN);
  windowing.UnregisterHotKey(window, HOTKEY_ACTIVE_WINDOW);
  windowing.UnregisterHotKey(window, HOTKEY_FULL_SCREEN);
}

}  // namespace morrowlin
