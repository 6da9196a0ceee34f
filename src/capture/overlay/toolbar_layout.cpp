// SPDX-License-Identifier: MIT
#include "capture/overlay/toolbar_layout.h"

#include <algorithm>

#include "core/dpi_scale.h"
#include "core/selection_box.h"

namespace morrowlin {

// The toolbar is laid out in the picture's own desktop pixels, with every size scaled from the
// 96-dpi constants to the monitor's DPI.
ToolbarLayout PlaceToolbar(const PixelRect& picture, const MonitorInfo& monitor,
                           std::size_t buttonCount) {
  const int dpi = monitor.dpi;
  const int side = ScaleForDpi(kToolbarButtonSide, dpi);
  const int padding = ScaleForDpi(kToolbarPadding, dpi);
  const int gap = ScaleForDpi(kToolbarGap, dpi);
  const int count = static_cast<int>(buttonCount);
  // Padding stands before each button and after the last; with side 28, padding 3 and four buttons
  // the width is 4*28 + 5*3 = 127.
  const int width = count * side + (count + 1) * padding;
  const int height = side + 2 * padding;

  const PixelRect outline = OutlineOf(picture);
  const PixelRect& m = monitor.bounds;
  const int outlineBottom = outline.y + outline.h;
  int x = outline.x + outline.w - width;
  int y = outlineBottom + gap;
  // Below is tried first; if the monitor's bottom cuts it off, above; if that crosses the
  // monitor's top, inside the outline, ending gap+1 pixels above its bottom line.
  if (y + height > m.y + m.h) {
    y = outline.y - gap - height;
    if (y < m.y) y = outlineBottom - 1 - gap - height;  // inside, above the bottom line
  }
  // std::max keeps the upper bound no lower than the lower one, as std::clamp requires; a toolbar
  // wider than the monitor then starts at its left edge.
  x = std::clamp(x, m.x, std::max(m.x, m.x + m.w - width));
  y = std::clamp(y, m.y, std::max(m.y, m.y + m.h - height));

  ToolbarLayout layout;
  layout.bounds = PixelRect{x, y, width, height};
  for (int i = 0; i < count; ++i) {
    // Buttons step right by side+padding from the toolbar's left padding, so the last ends one
    // padding before the right edge.
    layout.buttons.push_back(
        PixelRect{x + padding + i * (side + padding), y + padding, side, side});
  }
  return layout;
}

}  // namespace morrowlin
