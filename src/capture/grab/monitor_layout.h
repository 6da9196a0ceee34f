// SPDX-License-Identifier: MIT
// Rectangles on a desktop of several monitors, in desktop coordinates.
#pragma once

#include <optional>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

// The parts of `region` that monitors show, one per monitor it touches.
std::vector<PixelRect> VisibleParts(const std::vector<MonitorInfo>& monitors,
                                    const PixelRect& region);

// The one rectangle around the parts of `region` that monitors show: a
// window hanging off a shorter monitor into a corner of the virtual screen
// that no monitor shows is taken without that corner's black. Nothing when
// no monitor shows any of it.
std::optional<PixelRect> ShownBounds(const std::vector<MonitorInfo>& monitors,
                                     const PixelRect& region);

// The parts of `region` that no monitor shows, as rectangles that do not
// overlap; none when monitors show all of it.
std::vector<PixelRect> HiddenParts(const std::vector<MonitorInfo>& monitors,
                                   const PixelRect& region);

// The monitor that shows `point`, or else the one nearest to it; nothing only
// when there is no monitor at all.
std::optional<MonitorInfo> MonitorNearest(const std::vector<MonitorInfo>& monitors, Point point);

// The same rectangle seen from an origin at `origin` (desktop coordinates).
PixelRect Relative(const PixelRect& rect, Point origin);

}  // namespace morrowlin
