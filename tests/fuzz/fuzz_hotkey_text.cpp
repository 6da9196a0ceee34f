// SPDX-License-Identifier: MIT
// Hotkey texts as config.ini may hold them: whatever the text, the parse
// gives nothing or exactly the combination the text names, the same for any
// case and any blanks around the tokens.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_keyboard.h"
#include "settings/hotkeys.h"

namespace {

const std::array<std::string, 3> kNames{"SHIFT", "CTRL", "ALT"};
constexpr int kLastFunctionKey = 24;
constexpr std::array<std::uint32_t, 3> kMasks{4, 2, 1};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::uint32_t MaskOf(std::string_view token) {
  for (std::size_t m = 0; m < kNames.size(); ++m) {
    if (Upper(Trimmed(token)) == kNames[m]) return kMasks[m];
  }
  return 0;
}

// "F1" to "F24", in any case and without a leading zero: a function key.
bool IsFunctionKeyName(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[1] < '1' || key[1] > '9') return false;
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  return number <= kLastFunctionKey;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morrowlin::Keyboard& keyboard = morrowlin::fuzz::SimKeyboard();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto combination = morrowlin::ParseHotkeyText(text, kNames, keyboard);

  // Case and blanks next to the separators change nothing.
  std::string spaced;
  for (const char c : text) spaced += c == '+' ? std::string(" \t+ ") : std::string(1, c);
  if (morrowlin::ParseHotkeyText(Upper(text), kNames, keyboard) != combination ||
      morrowlin::ParseHotkeyText(spaced, kNames, keyboard) != combination) {
    std::abort();
  }

  const std::string_view head = text.substr(0, text.find(','));
  const std::size_t lastPlus = head.rfind('+');
  const std::string_view key =
      Trimmed(lastPlus == std::string_view::npos ? head : head.substr(lastPlus + 1));
  const bool namesNoKey = key.empty() || MaskOf(key) != 0 ||
                          ((key.front() == 'F' || key.front() == 'f') && !IsFunctionKeyName(key));
  if (namesNoKey && combination) std::abort();
  if (!combination) return 0;

  // The modifiers are exactly those named before the key, each once.
  std::uint32_t modifiers = 0;
  std::string_view rest =
      lastPlus == std::string_view::npos ? std::string_view() : head.substr(0, lastPlus + 1);
  while (!rest.empty()) {
    const std::size_t plus = rest.find('+');
    modifiers |= MaskOf(rest.substr(0, plus));
    rest.remove_prefix(plus + 1);
  }
  if (combination->modifiers != modifiers) std::abort();

  // The key is the one its token writes: the character's key or the key's name.
  const std::uint32_t vk = combination->virtualKey;
  const auto token = morrowlin::HotkeyKeyToken(vk, keyboard);
  const bool named = token && Upper(key) == *token;
  const bool typed =
      key.size() == 1 && keyboard.KeyForCharacter(static_cast<unsigned char>(key[0])) == vk;
  if (!named && !typed) std::abort();
  return 0;
}
