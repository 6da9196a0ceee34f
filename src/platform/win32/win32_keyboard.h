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
  std::optional<std::uint32_t> KeyForCharacter(char32_t character) override {
    if (character == 0 || character > 0xFFFF)
      return std::nullopt;  // VkKeyScanW takes one UTF-16 unit
    const auto unit = static_cast<wchar_t>(character);
    if (const auto key = UnshiftedKey(unit)) return key;
    // A capital letter: the key whose small letter it is. CharLowerW reads a
    // pointer whose high word is zero as one character and returns it lowered.
    const auto lowered = static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
        CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(unit)))));
    if (lowered == unit) return std::nullopt;
    const SHORT scan = VkKeyScanW(unit);
    const auto key = UnshiftedKey(lowered);
    if (!key || scan == -1 || LOBYTE(scan) != *key) return std::nullopt;
    return key;
  }

 private:
  // The key that types `character` with nothing held, from VkKeyScanW's answer:
  // the low byte is the key, the high byte the shift state it needs.
  static std::optional<std::uint32_t> UnshiftedKey(wchar_t character) {
    const SHORT scan = VkKeyScanW(character);
    if (scan == -1 || HIBYTE(scan) != 0) return std::nullopt;
    return LOBYTE(scan);
  }
};

}  // namespace morrowlin::win32
