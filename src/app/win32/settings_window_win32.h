// The real settings window.
#pragma once

#include "core/program_state.h"
#include "platform/desktop.h"

namespace morrowlin::win32 {

// Shows the settings window modally; returns when the user has closed it.
void RunSettingsWindow(Desktop& desktop, ProgramState& state);

}  // namespace morrowlin::win32
