// SPDX-License-Identifier: MIT
#include "capture/overlay/size_label.h"

#include <algorithm>

#include "core/dpi_scale.h"
#include "core/geometry.h"

namespace morrowlin {

namespace {

// Pixels between the label and the outline.
constexpr int kGap = 3;
// Between the text and the label's edges, both sides together, at 96 dpi.
constexpr int kPadding = 2 * 3;

}  // namespace

std::string SizeLabelText(const PixelRect& picture) {
  return std::to_string(std::max(picture.w, 0)) + " × " + std::to_string(std::max(picture.h, 0));
}

PixelSize SizeLabelSize(PixelSize text, int dpi) {
  const int padding = ScaleForDpi(kPadding, dpi);
  return PixelSize{text.width + padding, text.height + padding};
}

PixelRect PlaceSizeLabel(const PixelRect& outline, PixelSize label, const PixelRect& monitor,
                         const std::optional<PixelRect>& toolbar) {
  const int monitorBottom = monitor.y + monitor.h;
  // Kept on the monitor: a corner near its right or bottom edge pulls the
  // label in.
  const auto onMonitor = [&](int x, int y) {
    return PixelRect{
        std::clamp(x, monitor.x, std::max(monitor.x, monitor.x + monitor.w - label.width)),
        std::clamp(y, monitor.y, std::max(monitor.y, monitorBottom - label.height)), label.width,
        label.height};
  };
  const PixelRect inside = onMonitor(outline.x + kGap, outline.y + kGap);
  int y = outline.y - kGap - label.height;
  if (y < monitor.y) y = outline.y + outline.h + kGap;
  const PixelRect usual = y + label.height > monitorBottom ? inside : onMonitor(outline.x, y);
  const auto clear = [&](const PixelRect& place) {
    return !toolbar || !Intersection(place, *toolbar).has_value();
  };
  if (clear(usual)) return usual;
  // The toolbar took the label's side of the rectangle: the label stands
  // beyond it, still by the corner, where the monitor has room for it.
  const bool toolbarBelow = toolbar->y >= outline.y + outline.h;
  const bool toolbarAbove = toolbar->y + toolbar->h <= outline.y;
  if (toolbarBelow || toolbarAbove) {
    const int beyond =
        toolbarBelow ? toolbar->y + toolbar->h + kGap : toolbar->y - kGap - label.height;
    const PixelRect place = onMonitor(outline.x, beyond);
    if (place.y == beyond && clear(place)) return place;
  }
  return clear(inside) ? inside : usual;
}

}  // namespace morrowlin
