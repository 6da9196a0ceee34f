// SPDX-License-Identifier: MIT
// Points, sizes and rectangles of pixels, and the monitors they lie on, in
// desktop coordinates: the values most of the program passes around, in a
// header that brings nothing else with it.
#pragma once

#include <cstdint>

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
