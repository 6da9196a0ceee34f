// SPDX-License-Identifier: MIT
// Where the settings window stands and how large it is: laid out in twips
// (1440 to the inch) and scaled to the resolution of the monitor it opens on,
// so that it keeps its proportions and stays readable at any scaling.
#pragma once

#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

// A length in twips as pixels at `dpi`, rounded to the nearest pixel.
int ScaleTwips(int twips, int dpi);

// The monitor a new window opens on: the primary one (or the first, when the
// system names none).
MonitorInfo MonitorForNewWindow(const std::vector<MonitorInfo>& monitors);

// A window of `size` pixels centred on `monitor`.
PixelRect CentredOn(const MonitorInfo& monitor, PixelSize size);

}  // namespace morrowlin
