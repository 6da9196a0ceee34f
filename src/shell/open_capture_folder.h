// SPDX-License-Identifier: MIT
// The tray menu's 打开抓图目录: the capture folder in the file manager.
#pragma once

#include "core/program_state.h"
#include "platform/desktop.h"

namespace morrowlin {

// Shows the capture folder in the file manager; a folder that does not
// exist (or is a file) is not handed to the shell, and a balloon says which
// of the two it is.
void OpenCaptureFolder(const ProgramState& state, Files& files, Dialogs& dialogs, Tray& tray,
                       Diagnostics& diagnostics);

}  // namespace morrowlin
