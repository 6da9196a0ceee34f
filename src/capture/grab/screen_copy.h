// SPDX-License-Identifier: MIT
// The one way pixels come off the screen: one block copy of a desktop
// rectangle into a bitmap selected into a memory device context, black
// wherever no monitor shows the rectangle.
#pragma once

#include <vector>

#include "core/bitmap_file.h"
#include "core/handles.h"
#include "core/pixel_types.h"
#include "platform/screen.h"

namespace morrowlin {

// Copies `region` (desktop coordinates) from `screenDC` to 0, 0 of
// `memoryDC`, whose bitmap (laid out as `header` says, 24 or 32 bits, rows
// bottom-up or top-down) has its pixels at `bits`. False when the system
// refuses the copy.
bool CopyScreenRegion(Screen& screen, const std::vector<MonitorInfo>& monitors, GdiHandle memoryDC,
                      GdiHandle screenDC, const PixelRect& region, void* bits,
                      const BitmapInfoHeader& header);

}  // namespace morrowlin
