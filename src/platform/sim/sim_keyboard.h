// SPDX-License-Identifier: MIT
// The simulated desktop's keyboard: a US layout, as on the machines the
// end-to-end tests run on.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace morrowlin::sim {

class SimKeyboard : public virtual Keyboard {
 public:
  std::optional<std::uint32_t> KeyForCharacter(char32_t character) override;
};

}  // namespace morrowlin::sim
