// The one way pixels come off the screen: a block copy of a desktop
// rectangle into a bitmap selected into a memory device context, black
// wherever no monitor shows the rectangle.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/os_types.h"
#include "platform/screen.h"

namespace morrowlin {

// Copies `region` (desktop coordinates) from `screenDC` to 0, 0 of
// `memoryDC`, whose bitmap's `bytes` bytes at `bits` start out unspecified.
// False when the system refuses a copy.
bool CopyScreenRegion(Screen& screen, const std::vector<MonitorInfo>& monitors, GdiHandle memoryDC,
                      GdiHandle screenDC, const PixelRect& region, void* bits, std::size_t bytes);

}  // namespace morrowlin
