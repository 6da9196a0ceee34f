// SPDX-License-Identifier: MIT
// The settings window's key-down composition: any box text, key and
// modifier state composes a text that, stored and read back, registers
// exactly the combination that was pressed, or nothing (a modifier alone, a
// key no text can name). A key the box does not take leaves its text alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_keyboard.h"
#include "settings/hotkeys.h"
#include "settings/settings_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::string, 3> names{"SHIFT", "CTRL", "ALT"};
  morrowlin::Keyboard& keyboard = morrowlin::fuzz::SimKeyboard();
  if (size < 2) return 0;
  const int keyCode = data[0];
  const int shift = data[1] & 7;
  const std::string before(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string after = morrowlin::ComposeHotkeyText(before, keyCode, shift, names, keyboard);
  const bool composes = morrowlin::KeyComposesHotkeyText(keyCode, shift, keyboard);
  if (!composes && after != before) std::abort();
  const auto token = morrowlin::HotkeyKeyToken(static_cast<std::uint32_t>(keyCode), keyboard);
  // Every key with a token but F (which would read as a function key) is nameable.
  const bool nameable = token && *token != "F";
  // With no modifier and nothing to name, the box keeps whatever it held.
  if (shift == 0 && !nameable) {
    if (after != before) std::abort();
    return 0;
  }

  const auto registered = morrowlin::ParseHotkeyText(after + ", ", names, keyboard);
  if (registered.has_value() != nameable) std::abort();
  if (registered) {
    const std::uint32_t mask =
        ((shift & 1) ? 4u : 0u) | ((shift & 2) ? 2u : 0u) | ((shift & 4) ? 1u : 0u);
    if (registered->modifiers != mask ||
        registered->virtualKey != static_cast<std::uint32_t>(keyCode))
      std::abort();
  }
  return 0;
}
