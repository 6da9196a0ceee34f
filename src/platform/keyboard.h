// SPDX-License-Identifier: MIT
// The keyboard layout: which key types a character.
#pragma once

#include <cstdint>
#include <optional>

namespace morrowlin {

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // The virtual-key code of the key that types `character` on the current
  // keyboard layout with no modifier held (VkKeyScanW). A capital letter
  // names the key of its small letter, as keys are labelled by their
  // capitals. Nothing when no key types the character, or only with Shift,
  // AltGr or another state (a hotkey on that key would not be the character).
  virtual std::optional<std::uint32_t> KeyForCharacter(char32_t character) = 0;
};

}  // namespace morrowlin
