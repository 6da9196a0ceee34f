// SPDX-License-Identifier: MIT
#include "capture/grab/monitor_layout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/geometry.h"

namespace morrowlin {

std::vector<PixelRect> VisibleParts(const std::vector<MonitorInfo>& monitors,
                                    const PixelRect& region) {
  std::vector<PixelRect> parts;
  for (const MonitorInfo& monitor : monitors) {
    // A monitor the region misses adds nothing, so the parts come in monitor order, and monitors
    // that overlap give parts that overlap.
    if (const auto part = Intersection(monitor.bounds, region)) parts.push_back(*part);
  }
  return parts;
}

std::optional<PixelRect> ShownBounds(const std::vector<MonitorInfo>& monitors,
                                     const PixelRect& region) {
  std::optional<PixelRect> shown;
  for (const PixelRect& part : VisibleParts(monitors, region)) {
    if (!shown) {
      shown = part;
      continue;
    }
    // Right and bottom are taken before x and y move, because the old width and height only make
    // sense from the old corner. Example: shown {0,0,100,50} and part {100,20,50,80} give right
    // 150 and bottom 100, so the result is {0,0,150,100}.
    const std::int32_t right = std::max(shown->x + shown->w, part.x + part.w);
    const std::int32_t bottom = std::max(shown->y + shown->h, part.y + part.h);
    shown->x = std::min(shown->x, part.x);
    shown->y = std::min(shown->y, part.y);
    shown->w = right - shown->x;
    shown->h = bottom - shown->y;
  }
  return shown;
}

std::vector<PixelRect> HiddenParts(const std::vector<MonitorInfo>& monitors,
                                   const PixelRect& region) {
  // Bands of rows in which the same monitors are present; in each band, the
  // gaps between the monitors' columns.
  const std::vector<PixelRect> visible = VisibleParts(monitors, region);
  // After sorting and removing duplicates, each pair of neighbouring edges is a band in which no
  // visible part starts or ends, so each part covers all of a band or none of it. With no
  // monitors, the one band is the whole region, so all of it is hidden; with a zero height, no
  // band is left.
  std::vector<std::int32_t> edges{region.y, region.y + region.h};
  for (const PixelRect& part : visible) {
    edges.push_back(part.y);
    edges.push_back(part.y + part.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<PixelRect> hidden;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const std::int32_t top = edges[i];
    const std::int32_t bottom = edges[i + 1];
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (const PixelRect& part : visible) {
      if (part.y <= top && part.y + part.h >= bottom) spans.emplace_back(part.x, part.x + part.w);
    }
    std::sort(spans.begin(), spans.end());
    std::int32_t x = region.x;
    // `x` is the first column not yet covered. A span starting past it leaves a gap, and `max`
    // keeps overlapping or nested spans from moving `x` back. Example: region columns 0 to 300
    // with spans (0,100) and (150,300) give one gap at column 100, 50 wide.
    for (const auto& [left, right] : spans) {
      if (left > x) hidden.push_back(PixelRect{x, top, left - x, bottom - top});
      x = std::max(x, right);
    }
    if (x < region.x + region.w)
      hidden.push_back(PixelRect{x, top, region.x + region.w - x, bottom - top});
  }
  return hidden;
}

std::optional<MonitorInfo> MonitorNearest(const std::vector<MonitorInfo>& monitors, Point point) {
  std::optional<MonitorInfo> nearest;
  // This is read only once a monitor is chosen. The strict `<` keeps the first of monitors at
  // equal distance, so a point inside two overlapping monitors gets the earlier one.
  std::int64_t nearestDistance = 0;
  for (const MonitorInfo& monitor : monitors) {
    const PixelRect& b = monitor.bounds;
    // Squared distance from the point to the rectangle; 0 inside it.
    const std::int64_t dx = std::max<std::int64_t>(
        {std::int64_t{b.x} - point.x, 0, std::int64_t{point.x} - (std::int64_t{b.x} + b.w - 1)});
    const std::int64_t dy = std::max<std::int64_t>(
        {std::int64_t{b.y} - point.y, 0, std::int64_t{point.y} - (std::int64_t{b.y} + b.h - 1)});
    const std::int64_t distance = dx * dx + dy * dy;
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
