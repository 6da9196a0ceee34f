// SPDX-License-Identifier: MIT
// The one-key captures besides the remembered region: the active window
// ("key4") and the monitor under the pointer ("key5"), written into the
// capture folder as the direct capture writes the remembered region. Neither
// changes the remembered region.
#pragma once

#include <optional>
#include <vector>

#include "capture/direct/direct_capture.h"
#include "capture/grab/frozen_screen.h"
#include "core/pixel_types.h"
#include "core/program_state.h"
#include "platform/roles.h"
#include "platform/tray.h"
#include "platform/window_records.h"
#include "platform/windowing.h"

namespace morrowlin {

// What the user sees of the window: its visible frame (without the shadow
// and the invisible resize border, where the system says where that is),
// cut to the rectangle the monitors span. Nothing when no window is given
// or nothing of it lies on the screen.
std::optional<PixelRect> ActiveWindowRegion(const std::optional<ActiveWindowRecord>& window,
                                            const std::vector<MonitorInfo>& monitors);

// The whole monitor that shows `pointer` (or the one nearest to it);
// nothing only when there is no monitor.
std::optional<PixelRect> MonitorRegionUnder(const std::vector<MonitorInfo>& monitors,
                                            Point pointer);

using OneKeyCaptureRoles =
    Roles<Screen, Windowing, Tray, Files, ImageEncoder, Clipboard, Diagnostics>;

// The foreground window into the capture folder; NoActiveWindow when there
// is none to take.
DirectCaptureResult CaptureActiveWindow(const ProgramState& state, OneKeyCaptureRoles roles);

// The monitor under the pointer into the capture folder; while the overlay
// is open (`openOverlay`) it is cut from the frozen screen.
DirectCaptureResult CaptureMonitorUnderPointer(const ProgramState& state, OneKeyCaptureRoles roles,
                                               const FrozenScreen* openOverlay = nullptr);

}  // namespace morrowlin
