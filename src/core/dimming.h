// SPDX-License-Identifier: MIT
// Pixels darkened as if black were laid over them at `alpha` 255ths: each
// byte v becomes v * (255 - alpha) / 255, rounded down. The overlay shows
// the frozen screen so outside what is chosen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morrowlin {

// Darkens `count` bytes of `from` into `to` (which may be `from`); `alpha`
// from 0 (unchanged) to 255 (black).
void Dim(const std::uint8_t* from, std::uint8_t* to, std::size_t count, int alpha);

}  // namespace morrowlin
