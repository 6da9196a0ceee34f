// SPDX-License-Identifier: MIT
// The real settings window.
#pragma once

#include "core/program_state.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "shell/settings_presenter.h"

namespace morrowlin::win32 {

// Shows the settings window modally; returns when the user has closed it.
// The settings window's logic uses its roles; the window reads the monitors.
using SettingsWindowRoles = Roles<Screen, Windowing, Keyboard, Files, Dialogs, Diagnostics>;
void RunSettingsWindow(SettingsWindowRoles roles, ProgramState& state);
// The settings window this program has open, if any, brought to the front.
void BringSettingsWindowToFront();
// The settings window this program has open, if any, closed as its close
// button closes it.
void CloseSettingsWindow();

}  // namespace morrowlin::win32
