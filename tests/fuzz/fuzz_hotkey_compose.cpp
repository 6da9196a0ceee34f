// The settings window's key-down composition: any box text, key and
// modifier state composes a text that, stored and read back, registers the
// combination that was pressed (or nothing for keys that cannot be written).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/hotkeys.h"
#include "settings/settings_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::string, 3> names{"SHIFT", "CTRL", "ALT"};
  if (size < 2) return 0;
  const int keyCode = data[0];
  const int shift = data[1] & 7;
  const std::string before(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string after = morrowlin::ComposeHotkeyText(before, keyCode, shift, names);
  const bool composes = morrowlin::KeyComposesHotkeyText(keyCode, shift);
  if (!composes && after != before) std::abort();
  if (shift == 0 || keyCode <= 18 || keyCode >= 112) return 0;

  const auto registered = morrowlin::ParseHotkeyText(after + ", ", names);
  const bool writable = keyCode != 'F' && keyCode != ',' && keyCode != '+';
  if (registered.has_value() != writable) std::abort();
  if (registered) {
    const std::uint32_t mask =
        ((shift & 1) ? 4u : 0u) + ((shift & 2) ? 2u : 0u) + ((shift & 4) ? 1u : 0u);
    if (registered->modifiers != mask || registered->virtualKey != static_cast<std::uint32_t>(keyCode))
      std::abort();
  }
  return 0;
}
