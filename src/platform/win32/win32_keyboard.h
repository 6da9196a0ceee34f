// SPDX-License-Identifier: MIT
// The real keyboard layout, as the system maps characters to keys.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace morrowlin::win32 {

class Win32Keyboard : public virtual Keyboard {
 public:
  std::optional<std::uint32_t> KeyForCharacter(char32_t character) override;

 private:
  // The key that types `character` with nothing held, from VkKeyScanW's answer:
  // the low byte is the key, the high byte the shift state it needs.
  static std::optional<std::uint32_t> UnshiftedKey(wchar_t character);
};

}  // namespace morrowlin::win32
