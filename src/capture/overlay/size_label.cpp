// SPDX-License-Identifier: MIT
#include "capture/overlay/size_label.h"

#include <algorithm>

#include "core/dpi_scale.h"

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

PixelRect PlaceSizeLabel(const PixelRect& outline, PixelSize label, const PixelRect& monitor) {
  const int monitorBottom = monitor.y + monitor.h;
  int x = outline.x;
  int y = outline.y - kGap - label.height;
  if (y < monitor.y) y = outline.y + outline.h + kGap;
  if (y + label.height > monitorBottom) {
    x = outline.x + kGap;
    y = outline.y + kGap;
  }
  // Kept on the monitor: a corner near its right or bottom edge pulls the
  // label in.
  x = std::clamp(x, monitor.x, std::max(monitor.x, monitor.x + monitor.w - label.width));
  y = std::clamp(y, monitor.y, std::max(monitor.y, monitorBottom - label.height));
  return PixelRect{x, y, label.width, label.height};
}

}  // namespace morrowlin
