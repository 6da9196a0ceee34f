// SPDX-License-Identifier: MIT
// The tray menu's 打开抓图目录: the capture folder in the file manager.
#pragma once

#include "core/program_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "shell/notices.h"

namespace morrowlin {

// Shows the capture folder in the file manager; a folder that does not
// exist (or is a file) is not handed to the shell, and a balloon says which
// of the two it is.
void OpenCaptureFolder(const ProgramState& state, Roles<Files, Dialogs, Tray, Diagnostics> roles);

}  // namespace morrowlin
