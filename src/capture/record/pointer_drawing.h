// SPDX-License-Identifier: MIT
// The pointer drawn into a recorded frame, where the screen showed it: the
// screen's own copy leaves it out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pixel_types.h"
#include "platform/recording_system.h"

namespace morrowlin {

// Draws `pointer` over the frame of `region` (desktop coordinates) held as
// rows of blue, green, red bytes, top to bottom, `rowBytes` apart. The part
// of the pointer outside the region is left out; a pointer whose pixels do
// not match its size draws nothing.
void DrawPointerOver(std::uint8_t* top, std::size_t rowBytes, const PixelRect& region,
                     const PointerPicture& pointer);

}  // namespace morrowlin
