#include "capture/screen_copy.h"

#include <cstring>

#include "capture/monitor_layout.h"

namespace morrowlin {

bool CopyScreenRegion(Screen& screen, const std::vector<MonitorInfo>& monitors, GdiHandle memoryDC,
                      GdiHandle screenDC, const PixelRect& region, void* bits, std::size_t bytes) {
  // The usual case, a region on the monitors, in one copy: one moment of the
  // screen, and every pixel touched once.
  if (WhollyVisible(monitors, region)) {
    return screen.BitBlt(memoryDC, 0, 0, region.w, region.h, screenDC, region.x, region.y,
                         os::SrcCopy);
  }
  // What lies off every monitor (a gap between monitors of different sizes,
  // a monitor unplugged since the region was chosen) is black, whatever the
  // system would copy from there.
  std::memset(bits, 0, bytes);
  for (const PixelRect& part : VisibleParts(monitors, region)) {
    if (!screen.BitBlt(memoryDC, part.x - region.x, part.y - region.y, part.w, part.h, screenDC,
                       part.x, part.y, os::SrcCopy)) {
      return false;
    }
  }
  return true;
}

}  // namespace morrowlin
