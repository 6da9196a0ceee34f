// SPDX-License-Identifier: MIT
#include "settings/settings_layout.h"

#include <algorithm>
#include <cstdint>

namespace morrowlin {

namespace {

constexpr std::int64_t kTwipsPerInch = 1440;

}  // namespace

// The product is taken in 64 bits so that twips times dpi cannot overflow an int. For example, 5
// twips at 144 dpi gives 720, which rounds to 1 pixel, and -5 twips gives -1.
int ScaleTwips(int twips, int dpi) {
  // Rounded half away from zero, as the system rounds a MulDiv.
  const std::int64_t product = std::int64_t{twips} * dpi;
  const std::int64_t half = kTwipsPerInch / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kTwipsPerInch
                                       : -((-product + half) / kTwipsPerInch));
}

MonitorInfo MonitorForNewWindow(const std::vector<MonitorInfo>& monitors) {
  const auto primary = std::find_if(monitors.begin(), monitors.end(),
                                    [](const MonitorInfo& monitor) { return monitor.primary; });
  if (primary != monitors.end()) return *primary;
  // With no monitor marked primary, the first one is used. An empty list yields a
  // default-constructed MonitorInfo.
  return monitors.empty() ? MonitorInfo{} : monitors.front();
}

PixelRect CentredOn(const MonitorInfo& monitor, PixelSize size) {
  const PixelRect& b = monitor.bounds;
  // Integer division truncates the offset. A window wider than the monitor gets a negative offset
  // and reaches past both edges.
  return PixelRect{b.x + (b.w - size.width) / 2, b.y + (b.h - size.height) / 2, size.width,
                   size.height};
}

}  // namespace morrowlin
