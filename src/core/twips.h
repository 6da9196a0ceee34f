// SPDX-License-Identifier: MIT
// Twips (1/1440 inch) are the unit of every window, shape and mouse
// coordinate in the program. One screen pixel always counts as 15 twips,
// whatever the display's scaling: the program is DPI-aware and works in the
// screen's true pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "core/pixel_types.h"

namespace morrowlin {

constexpr int TWIPS_PER_PIXEL = 15;

// A selection in twips as the pixel rectangle inside its one-pixel border:
// x = left/15 + 1, y = top/15 + 1, w = width/15 - 2, h = height/15 - 2, each
// rounded halves to even.
PixelRect SelectionToPixels(double left, double top, double width, double height);

// A selection as config.ini keeps it: its outline, in twips.
struct SelectionTwips {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const SelectionTwips&, const SelectionTwips&) = default;
};

// The selection whose inside is the pixel rectangle `picture`: its
// one-pixel border in twips, as SelectionToPixels reads it back; nothing
// when a value does not fit in 32 bits.
std::optional<SelectionTwips> PixelsToSelection(const PixelRect& picture);

// A length in twips as whole pixels, rounded halves to even.
std::int32_t TwipsToPixels(double twips);

}  // namespace morrowlin
