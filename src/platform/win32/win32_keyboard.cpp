// SPDX-License-Identifier: MIT
#include "platform/win32/win32_keyboard.h"

namespace morrowlin::win32 {

std::optional<std::uint32_t> Win32Keyboard::KeyForCharacter(char32_t character) {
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

std::optional<std::uint32_t> Win32Keyboard::UnshiftedKey(wchar_t character) {
  const SHORT scan = VkKeyScanW(character);
  if (scan == -1 || HIBYTE(scan) != 0) return std::nullopt;
  return LOBYTE(scan);
}

}  // namespace morrowlin::win32
