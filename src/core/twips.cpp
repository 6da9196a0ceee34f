// SPDX-License-Identifier: MIT
#include "core/twips.h"

#include "core/number_rules.h"

namespace morrowlin {

std::int32_t TwipsToPixels(double twips) {
  return static_cast<std::int32_t>(RoundHalfEven(twips / TWIPS_PER_PIXEL));
}

PixelRect SelectionToPixels(double left, double top, double width, double height) {
  const auto convert = [](double twips, double offset) {
    return static_cast<std::int32_t>(RoundHalfEven(twips / TWIPS_PER_PIXEL + offset));
  };
  return PixelRect{convert(left, 1), convert(top, 1), convert(width, -2), convert(height, -2)};
}

}  // namespace morrowlin
