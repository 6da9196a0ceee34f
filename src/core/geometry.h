// SPDX-License-Identifier: MIT
// Points, sizes and rectangles of pixels, and the monitors they lie on, in
// desktop coordinates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace morrowlin {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle of pixels: its top-left corner and its size.
struct PixelRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// `r` grown by `by` pixels on every side.
inline PixelRect Inflated(const PixelRect& r, int by) {
  return PixelRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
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

// The resolution of a display that is not scaled: 96 dots per inch.
constexpr int kDefaultDpi = 96;

// One monitor of the desktop, in desktop coordinates (the primary monitor's
// top-left is 0, 0; monitors left of or above it have negative ones).
struct MonitorInfo {
  PixelRect bounds;
  int dpi = kDefaultDpi;
  bool primary = false;
  friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

}  // namespace morrowlin
