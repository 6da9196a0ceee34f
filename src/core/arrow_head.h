// SPDX-License-Identifier: MIT
// The shape of an arrow mark: how big its head is for a line's width, and
// where its triangle's corners lie, so that the drawing on Windows and the
// simulated one draw the same arrow.
#pragma once

#include <optional>

#include "core/pixel_types.h"

namespace morrowlin {

// An arrow's head: from its tip back along the line, and across it.
inline constexpr int kArrowHeadBase = 6;
constexpr int ArrowHeadLength(int width) { return 3 * width + kArrowHeadBase; }
constexpr int ArrowHeadWidth(int width) { return 2 * width + kArrowHeadBase; }

// A point that need not lie on a pixel's corner.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

// The pixel's position, moved by `shift` on both axes (by half a pixel, its
// centre).
constexpr PlanePoint PlanePointOf(Point p, double shift = 0) {
  return PlanePoint{p.x + shift, p.y + shift};
}

struct ArrowShape {
  // From the tail towards the tip, one unit long.
  PlanePoint direction;
  double length = 0;  // from the tail to the tip
  double head = 0;    // from the tip back to the head's base, never beyond the tail
  PlanePoint tail;
  PlanePoint tip;
  PlanePoint base;        // where the head's base crosses the line
  PlanePoint corners[2];  // the base's ends, either side of the line
};

// The arrow from `tail` to `tip` drawn `width` pixels thick; nothing for an
// arrow of no length, which has no direction to point in.
std::optional<ArrowShape> ShapeArrow(PlanePoint tail, PlanePoint tip, int width);

}  // namespace morrowlin
