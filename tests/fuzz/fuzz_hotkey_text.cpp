// Hotkey texts as config.ini may hold them: whatever the text, the parse
// gives nothing or a combination the system could be asked for.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/hotkeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::string, 3> names{"SHIFT", "CTRL", "ALT"};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto combination = morrowlin::ParseHotkeyText(text, names)) {
    const std::uint32_t key = combination->virtualKey;
    if (key == 0 || key >= 0x80 || key == 'F' || key == ',' || key == '+') std::abort();
    // Each name counts once per token: at most 7 per modifier token.
    if (combination->modifiers > 7 * (size / 2 + 1)) std::abort();
    const std::string_view head = text.substr(0, text.find(','));
    if (head.back() == '+' || head.find(static_cast<char>(key)) == std::string_view::npos)
      std::abort();
  }
  return 0;
}
