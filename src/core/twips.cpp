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
  // Stepping inside the border: left 150 and width 300 twips give x = 10 + 1 = 11 and w = 20 - 2 =
  // 18.
  return PixelRect{convert(left, 1), convert(top, 1), convert(width, -2), convert(height, -2)};
}

std::optional<SelectionTwips> PixelsToSelection(const PixelRect& picture) {
  // The inverse of those offsets: x 11 and w 18 come back as 150 and 300 twips.
  const auto left = ToInt32((picture.x - 1.0) * TWIPS_PER_PIXEL);
  const auto top = ToInt32((picture.y - 1.0) * TWIPS_PER_PIXEL);
  const auto width = ToInt32((picture.w + 2.0) * TWIPS_PER_PIXEL);
  const auto height = ToInt32((picture.h + 2.0) * TWIPS_PER_PIXEL);
  // One value that does not fit makes the whole selection nothing.
  if (!left || !top || !width || !height) return std::nullopt;
  return SelectionTwips{*left, *top, *width, *height};
}

}  // namespace morrowlin
