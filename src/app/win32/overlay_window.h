// SPDX-License-Identifier: MIT
// The real selection overlay window.
#pragma once

#include "core/program_state.h"
#include "platform/win32/win32_desktop.h"
#include "shell/open_overlay.h"
#include "shell/pin_windows.h"
#include "shell/recording_windows.h"
#include "shell/text_windows.h"

namespace morrowlin::win32 {

// Shows the overlay over the whole screen and returns when it has closed.
// What Ctrl+T pins is shown through `pins`, what 文字识别 reads through
// `texts`, what 录制 hands over is recorded through `recorder`.
void RunOverlayWindow(Win32Desktop& desktop, ProgramState& state, OpenOverlay& open,
                      PinWindows& pins, TextWindows& texts, RecordingWindows& recorder);

}  // namespace morrowlin::win32
