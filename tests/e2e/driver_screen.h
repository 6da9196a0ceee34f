// SPDX-License-Identifier: MIT
// The desktop as the system reports it: the virtual screen that spans every
// monitor, and the monitors themselves. Desktop coordinates put the primary
// monitor's top-left at 0,0; monitors left of or above it have negative ones.
#pragma once

#include <windows.h>

#include <vector>

namespace driver {

struct Monitor {
    RECT rect;
    bool primary;
};

// The bounding rectangle of all monitors, in desktop coordinates.
RECT virtual_screen();

// Every monitor, sorted by left then top edge: the system's own order is
// neither, and scenarios compare the list as text.
std::vector<Monitor> monitors();

}  // namespace driver
