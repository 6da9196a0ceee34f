// SPDX-License-Identifier: MIT
// The magnifier beside the pointer: the pixels around it enlarged, the
// pointer's desktop coordinates and the colour of the pixel under it, so that
// a drag can start on an exact pixel.
#pragma once

#include <optional>
#include <string>

#include "core/colour.h"
#include "core/pixel_types.h"

namespace morrowlin {

// The enlarged area: this many pixels square, the pointer's in the middle.
inline constexpr int kMagnifiedSpan = 15;
// Each of them this many pixels square at 96 dpi.
inline constexpr int kMagnification = 8;
// Between the pointer and the magnifier, at 96 dpi: clear of the pointer's
// own arrow.
inline constexpr int kMagnifierOffset = 20;
// Each line of text under the enlarged pixels, at 96 dpi.
inline constexpr int kMagnifierLineHeight = 18;

// How the colour is written: "#1A2B3C", or with Shift held "26, 43, 60".
enum class ColourNotation { Hex, Decimal };

struct MagnifierLayout {
  // The whole magnifier.
  PixelRect bounds;
  // The desktop pixels enlarged, the pointer's in the middle; those beyond
  // the frozen picture are shown black.
  PixelRect source;
  // Where they are drawn, kMagnifiedSpan times a pixel's enlarged size square.
  PixelRect enlarged;
  // The enlarged centre pixel, outlined.
  PixelRect centre;
  // The coordinates line and the colour line under the pixels.
  PixelRect coordinatesLine;
  PixelRect colourLine;
  friend bool operator==(const MagnifierLayout&, const MagnifierLayout&) = default;
};

// Where the magnifier stands for the pointer at `pointer` on `monitor` (the
// monitor it is on): below and right of it, flipped to the left or above
// where the monitor ends, and always wholly on the monitor. Its sizes follow
// the monitor's DPI.
MagnifierLayout PlaceMagnifier(Point pointer, const MonitorInfo& monitor);

class FrozenScreen;

// The colour of the frozen picture's pixel at `point` (desktop pixels);
// nothing beyond the picture.
std::optional<Colour> ColourAt(const FrozenScreen& frozen, Point point);

// "#1A2B3C" or "26, 43, 60".
std::string ColourText(Colour colour, ColourNotation notation);

// "1234, -56": the pointer in desktop pixels.
std::string CoordinatesText(Point point);

}  // namespace morrowlin
