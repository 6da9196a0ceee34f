// SPDX-License-Identifier: MIT
#include "capture/overlay/magnifier.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "capture/grab/frozen_screen.h"
#include "core/dpi_scale.h"

namespace morrowlin {

// Sizes follow the monitor's DPI. At 96 dpi, taking ScaleForDpi as the identity there, each pixel
// is 8 wide, the square is 15×8=120, and each text line is 18, so the magnifier is 120 wide and
// 156 tall.
MagnifierLayout PlaceMagnifier(Point pointer, const MonitorInfo& monitor) {
  const int dpi = monitor.dpi;
  const int pixel = ScaleForDpi(kMagnification, dpi);
  const int side = kMagnifiedSpan * pixel;
  const int line = ScaleForDpi(kMagnifierLineHeight, dpi);
  const int offset = ScaleForDpi(kMagnifierOffset, dpi);
  const int width = side;
  const int height = side + 2 * line;
  const PixelRect& m = monitor.bounds;

  int x = pointer.x + offset;
  // Flips left when the right edge would pass the monitor. On a monitor from 0 to 1920 with the
  // pointer at x=1850, 1870+120 passes 1920, so x becomes 1850−20−120=1710.
  if (x + width > m.x + m.w) x = pointer.x - offset - width;
  int y = pointer.y + offset;
  if (y + height > m.y + m.h) y = pointer.y - offset - height;
  // A monitor too small for either side (or a pointer off it) still keeps
  // the magnifier on it.
  x = std::clamp(x, m.x, std::max(m.x, m.x + m.w - width));
  // std::max keeps clamp's upper bound at or above its lower one, so a monitor narrower or shorter
  // than the magnifier pins it to the monitor's left or top edge.
  y = std::clamp(y, m.y, std::max(m.y, m.y + m.h - height));

  const int half = kMagnifiedSpan / 2;
  MagnifierLayout layout;
  layout.bounds = PixelRect{x, y, width, height};
  // The source stays in unscaled desktop pixels: 15 of them, from the pointer minus 7 to the
  // pointer plus 7.
  layout.source = PixelRect{pointer.x - half, pointer.y - half, kMagnifiedSpan, kMagnifiedSpan};
  layout.enlarged = PixelRect{x, y, side, side};
  // The centre cell sits 7 enlarged pixels in, so 56 at 96 dpi.
  layout.centre = PixelRect{x + half * pixel, y + half * pixel, pixel, pixel};
  layout.coordinatesLine = PixelRect{x, y + side, width, line};
  layout.colourLine = PixelRect{x, y + side + line, width, line};
  return layout;
}

std::optional<Colour> ColourAt(const FrozenScreen& frozen, Point point) {
  const PixelRect& area = frozen.Area();
  // The subtraction and the row×width product are done in 64 bits so that large coordinates cannot
  // overflow int.
  const std::int64_t column = std::int64_t{point.x} - area.x;
  const std::int64_t row = std::int64_t{point.y} - area.y;
  if (!frozen.Bits() || column < 0 || row < 0 || column >= area.w || row >= area.h) {
    return std::nullopt;
  }
  // Blue, green, red, unused: the screen's own order.
  const std::uint8_t* pixel =
      frozen.Bits() + (row * area.w + column) * FrozenScreen::kBytesPerPixel;
  return Colour{pixel[2], pixel[1], pixel[0]};
}

std::string ColourText(Colour colour, ColourNotation notation) {
  if (notation == ColourNotation::Decimal) {
    return std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue);
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  constexpr unsigned kBase = sizeof kDigits - 1;
  std::string text = "#";
  for (const std::uint8_t value :
       std::array<std::uint8_t, 3>{colour.red, colour.green, colour.blue}) {
    // kBase is 16, since sizeof counts the string's terminator. Red 26 gives 26/16=1 and 26%16=10,
    // which writes "1A".
    text += kDigits[value / kBase];
    text += kDigits[value % kBase];
  }
  return text;
}

std::string CoordinatesText(Point point) {
  return std::to_string(point.x) + ", " + std::to_string(point.y);
}

}  // namespace morrowlin
