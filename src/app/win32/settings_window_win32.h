// SPDX-License-Identifier: MIT
// The real settings window.
#pragma once

#include "core/program_state.h"
#include "platform/desktop.h"

namespace morrowlin::win32 {

// Shows the settings window modally; returns when the user has closed it.
void RunSettingsWindow(Desktop& desktop, ProgramState& state);
// The settings window this program has open, if any, brought to the front.
void BringSettingsWindowToFront();
// The settings window this program has open, if any, closed as its close
// button closes it.
void CloseSettingsWindow();

}  // namespace morrowlin::win32
