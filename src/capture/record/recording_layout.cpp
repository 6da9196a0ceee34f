// SPDX-License-Identifier: MIT
#include "capture/record/recording_layout.h"

#include <algorithm>

namespace morrowlin {

namespace {

// The sums are taken in 64 bits so that right and bottom edges near the int32 limit do not
// overflow.
bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         std::int64_t{inner.x} + inner.w <= std::int64_t{outer.x} + outer.w &&
         std::int64_t{inner.y} + inner.h <= std::int64_t{outer.y} + outer.h;
}

// Rectangles are half-open: two that only touch along an edge do not meet, so a bar placed at a
// gap of 0 beside the border still counts as clear.
bool Meet(const PixelRect& a, const PixelRect& b) {
  return std::int64_t{a.x} < std::int64_t{b.x} + b.w &&
         std::int64_t{b.x} < std::int64_t{a.x} + a.w &&
         std::int64_t{a.y} < std::int64_t{b.y} + b.h && std::int64_t{b.y} < std::int64_t{a.y} + a.h;
}

// `start` moved so that `length` from it lies on the monitor's span, where
// it can.
std::int32_t OntoSpan(std::int32_t start, std::int32_t length, std::int32_t spanStart,
                      std::int32_t spanLength) {
  // On a monitor at 0 with width 1920 and a bar 300 wide, last is 1620: a start of 1800 becomes
  // 1620 and a start of -10 becomes 0. A bar wider than the monitor is pinned to the span's start.
  const std::int32_t last = spanStart + std::max(0, spanLength - length);
  return std::clamp(start, spanStart, std::max(spanStart, last));
}

}  // namespace

RecordingLayout LayOutRecording(const PixelRect& region, PixelSize bar, int border, int gap,
                                const PixelRect& monitor) {
  RecordingLayout layout;
  // The top and bottom sides span the whole framed width, corners included; the left and right
  // sides cover only the region's height, so no corner is covered twice.
  const PixelRect framed{region.x - border, region.y - border, region.w + 2 * border,
                         region.h + 2 * border};
  layout.sides = {PixelRect{framed.x, framed.y, framed.w, border},
                  PixelRect{framed.x, region.y + region.h, framed.w, border},
                  PixelRect{framed.x, region.y, border, region.h},
                  PixelRect{region.x + region.w, region.y, border, region.h}};
  const std::int32_t alongX = OntoSpan(framed.x, bar.width, monitor.x, monitor.w);
  const std::int32_t alongY = OntoSpan(framed.y, bar.height, monitor.y, monitor.h);
  const std::array<PixelRect, 4> places = {
      PixelRect{alongX, framed.y + framed.h + gap, bar.width, bar.height},
      PixelRect{alongX, framed.y - gap - bar.height, bar.width, bar.height},
      PixelRect{framed.x + framed.w + gap, alongY, bar.width, bar.height},
      PixelRect{framed.x - gap - bar.width, alongY, bar.width, bar.height}};
  // Places are tried in the order below, above, right, left; the first that lies wholly on the
  // monitor and does not touch the framed rectangle wins.
  for (const PixelRect& place : places) {
    if (Holds(monitor, place) && !Meet(place, framed)) {
      layout.bar = place;
      return layout;
    }
  }
  // The fallback is the monitor's bottom-right corner; a bar larger than the monitor is pinned to
  // the monitor's left or top edge instead.
  layout.bar = PixelRect{monitor.x + std::max(0, monitor.w - bar.width),
                         monitor.y + std::max(0, monitor.h - bar.height), bar.width, bar.height};
  layout.barInside = true;
  return layout;
}

}  // namespace morrowlin
