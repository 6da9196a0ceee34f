// SPDX-License-Identifier: MIT
#include "platform/sim/sim_keyboard.h"

namespace morrowlin::sim {

namespace {

struct TypedBy {
  char32_t character;
  std::uint32_t virtualKey;
};

// The unshifted characters of the US layout besides letters and digits.
constexpr TypedBy kUnshifted[] = {
    {U' ', 0x20}, {U';', 0xBA}, {U'=', 0xBB}, {U',', 0xBC},  {U'-', 0xBD}, {U'.', 0xBE},
    {U'/', 0xBF}, {U'`', 0xC0}, {U'[', 0xDB}, {U'\\', 0xDC}, {U']', 0xDD}, {U'\'', 0xDE},
};

}  // namespace

std::optional<std::uint32_t> SimKeyboard::KeyForCharacter(char32_t character) {
  // A letter key's code is its capital; the small letter is what it types.
  if (character >= U'a' && character <= U'z') return character - U'a' + U'A';
  if (character >= U'A' && character <= U'Z') return character;
  if (character >= U'0' && character <= U'9') return character;
  for (const TypedBy& typed : kUnshifted) {
    if (typed.character == character) return typed.virtualKey;
  }
  return std::nullopt;  // needs Shift (such as "!" or "+"), or no key types it
}

}  // namespace morrowlin::sim
