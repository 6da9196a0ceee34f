// The real selection overlay window.
#pragma once

#include "core/program_state.h"
#include "platform/desktop.h"

namespace morrowlin::win32 {

// Shows the overlay over the whole screen and returns when it has closed.
void RunOverlayWindow(Desktop& desktop, ProgramState& state);

}  // namespace morrowlin::win32
