/*
 * Clips desktop rectangles against the monitor rectangles, all in pixels. Intersection is the
 * common step: VisibleParts keeps each monitor's piece of a region, and WhollyVisible adds up the
 * areas of those pieces. MonitorNearest picks a monitor for a point, even a point on no monitor.
 * Relative moves a rectangle into coordinates whose zero is `origin`; passing the negated origin
 * moves it back.
 */
#include "capture/monitor_layout.h"

#include <algorithm>
#include <cstdint>

namespace morrowlin {

std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b) {
  // In 64 bits: a rectangle near the edge of the 32-bit range must not wrap.
  const std::int64_t left = std::max<std::int64_t>(a.x, b.x);
  const std::int64_t top = std::max<std::int64_t>(a.y, b.y);
  const std::int64_t right =
      std::min<std::int64_t>(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w);
  const std::int64_t bottom =
      std::min<std::int64_t>(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h);
  // Rectangles that only touch give no intersection: a = {0,0,10,10} and b = {10,0,5,5} give left
  // = right = 10.
  if (left >= right || top >= bottom) return std::nullopt;
  return PixelRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                   static_cast<std::int32_t>(right - left),
                   static_cast<std::int32_t>(bottom - top)};
}

std::vector<PixelRect> VisibleParts(const std::vector<MonitorInfo>& monitors,
                                    const PixelRect& region) {
  std::vector<PixelRect> parts;
  for (const MonitorInfo& monitor : monitors) {
    // Monitors that miss the region add nothing, so the pieces keep the monitors' order, and no
    // monitors give an empty list.
    if (const auto part = Intersection(monitor.bounds, region)) parts.push_back(*part);
  }
  return parts;
}

bool WhollyVisible(const std::vector<MonitorInfo>& monitors, const PixelRect& region) {
  // Monitors never overlap, so the parts cover the region when their areas
  // add up to its area.
  std::int64_t covered = 0;
  for (const PixelRect& part : VisibleParts(monitors, region)) {
    covered += std::int64_t{part.w} * part.h;
  }
  // A region of zero width or height has no pieces and an area of 0, so it counts as wholly
  // visible.
  return covered == std::int64_t{region.w} * region.h;
}

std::optional<MonitorInfo> MonitorNearest(const std::vector<MonitorInfo>& monitors, Point point) {
  std::optional<MonitorInfo> nearest;
  std::int64_t nearestDistance = 0;
  for (const MonitorInfo& monitor : monitors) {
    const PixelRect& b = monitor.bounds;
    // Squared distance from the point to the rectangle; 0 inside it.
    const std::int64_t dx = std::max<std::int64_t>(
        {std::int64_t{b.x} - point.x, 0, std::int64_t{point.x} - (std::int64_t{b.x} + b.w - 1)});
    const std::int64_t dy = std::max<std::int64_t>(
        {std::int64_t{b.y} - point.y, 0, std::int64_t{point.y} - (std::int64_t{b.y} + b.h - 1)});
    const std::int64_t distance = dx * dx + dy * dy;
    // Only a strictly smaller distance wins, so a tie keeps the earlier monitor; an empty list
    // returns nullopt.
    if (!nearest || distance < nearestDistance) {
      nearest = monitor;
      nearestDistance = distance;
    }
  }
  return nearest;
}

PixelRect Relative(const PixelRect& rect, Point origin) {
  return PixelRect{rect.x - origin.x, rect.y - origin.y, rect.w, rect.h};
}

}  // namespace morrowlin
