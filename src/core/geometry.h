// SPDX-License-Identifier: MIT
// Rules over points and rectangles of pixels: growing, holding, overlapping,
// distance to a path and the bounds of points.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

// `r` grown by `by` pixels on every side.
inline PixelRect Inflated(const PixelRect& r, int by) {
  return PixelRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Whether `point` is one of the pixels of `rect`.
inline bool Holds(const PixelRect& rect, Point point) {
  // In 64 bits: a rectangle near the edge of the 32-bit range must not wrap.
  return std::int64_t{point.x} >= rect.x && std::int64_t{point.x} < std::int64_t{rect.x} + rect.w &&
         std::int64_t{point.y} >= rect.y && std::int64_t{point.y} < std::int64_t{rect.y} + rect.h;
}

// The pixels two rectangles share; nothing where they share none.
inline std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b) {
  // In 64 bits: a rectangle near the edge of the 32-bit range must not wrap.
  const std::int64_t left = std::max<std::int64_t>(a.x, b.x);
  const std::int64_t top = std::max<std::int64_t>(a.y, b.y);
  const std::int64_t right =
      std::min<std::int64_t>(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w);
  const std::int64_t bottom =
      std::min<std::int64_t>(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h);
  if (left >= right || top >= bottom) return std::nullopt;
  return PixelRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                   static_cast<std::int32_t>(right - left),
                   static_cast<std::int32_t>(bottom - top)};
}

// The square of the distance from (px, py) to the nearest point of the
// segment from `a` to `b` (a point where they are the same).
inline double SegmentDistanceSquared(double px, double py, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  double t = 0;
  if (length > 0) t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length, 0.0, 1.0);
  const double ex = a.x + t * dx - px;
  const double ey = a.y + t * dy - py;
  return ex * ex + ey * ey;
}

// Whether (x, y) lies within `reach` of the path through `points` (of the
// one point, for a path of one); never for no points.
inline bool NearPolyline(const std::vector<Point>& points, double x, double y, double reach) {
  if (points.size() == 1)
    return SegmentDistanceSquared(x, y, points[0], points[0]) <= reach * reach;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (SegmentDistanceSquared(x, y, points[i - 1], points[i]) <= reach * reach) return true;
  }
  return false;
}

// Where a box of `size` stands centred on `over`, moved into `area` as far
// as it must to be seen whole there (its top-left kept in `area` when the
// box is the larger).
inline PixelRect CentredOver(PixelSize size, const PixelRect& over, const PixelRect& area) {
  const int x = over.x + (over.w - size.width) / 2;
  const int y = over.y + (over.h - size.height) / 2;
  return PixelRect{std::max(area.x, std::min(x, area.x + area.w - size.width)),
                   std::max(area.y, std::min(y, area.y + area.h - size.height)), size.width,
                   size.height};
}

// The smallest rectangle holding every pixel of `points`; empty for none.
inline PixelRect BoundsOfPoints(const std::vector<Point>& points) {
  if (points.empty()) return {};
  int left = points.front().x;
  int top = points.front().y;
  int right = left;
  int bottom = top;
  for (const Point& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace morrowlin
