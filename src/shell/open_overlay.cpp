// SPDX-License-Identifier: MIT
#include "shell/open_overlay.h"

#include "capture/overlay/overlay.h"

namespace morrowlin {

// Null while no overlay is set; otherwise asked of the overlay on each call.
const FrozenScreen* OpenOverlay::Frozen() const { return overlay ? overlay->Frozen() : nullptr; }

}  // namespace morrowlin
