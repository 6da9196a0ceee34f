// SPDX-License-Identifier: MIT
// The one way pixels come off the screen: a block copy of a desktop
// rectangle, or of a band of its rows, into a bitmap selected into a memory
// device context, black wherever no monitor shows the rectangle.
#pragma once

#include <cstdint>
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

// The same for `rows` rows of the region from its row `firstRow` on, copied
// to the same rows of the bitmap; the rest of the bitmap is left as it is.
bool CopyScreenBand(Screen& screen, const std::vector<MonitorInfo>& monitors, GdiHandle memoryDC,
                    GdiHandle screenDC, const PixelRect& region, std::int32_t firstRow,
                    std::int32_t rows, void* bits, const BitmapInfoHeader& header);

}  // namespace morrowlin
