// SPDX-License-Identifier: MIT
#include "core/arrow_head.h"

#include <algorithm>
#include <cmath>

namespace morrowlin {

// The tail-to-tip vector is divided by its length to give the unit direction. The head is capped
// at the length, so its base never passes the tail. The corners lie half the head's width either
// side of the base, along (-u.y, u.x). For a width of 2, the head is 12 long and 10 wide.
std::optional<ArrowShape> ShapeArrow(PlanePoint tail, PlanePoint tip, int width) {
  const double dx = tip.x - tail.x;
  const double dy = tip.y - tail.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return std::nullopt;
  ArrowShape arrow;
  arrow.direction = PlanePoint{dx / length, dy / length};
  arrow.length = length;
  arrow.head = std::min<double>(ArrowHeadLength(width), length);
  arrow.tail = tail;
  arrow.tip = tip;
  const PlanePoint& u = arrow.direction;
  arrow.base = PlanePoint{tip.x - u.x * arrow.head, tip.y - u.y * arrow.head};
  const double half = ArrowHeadWidth(width) / 2.0;
  arrow.corners[0] = PlanePoint{arrow.base.x - u.y * half, arrow.base.y + u.x * half};
  arrow.corners[1] = PlanePoint{arrow.base.x + u.y * half, arrow.base.y - u.x * half};
  return arrow;
}

}  // namespace morrowlin
