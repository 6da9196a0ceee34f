// SPDX-License-Identifier: MIT
// Pins as the program runs them: a picture read from the clipboard and
// pinned on the pointer's monitor, and what the user is told when a pin's
// picture could not be read, copied or saved.
#pragma once

#include "capture/picture/picture_output.h"
#include "core/program_state.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/image_decoder.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "shell/notices.h"
#include "shell/pin_windows.h"

namespace morrowlin {

// The clipboard's picture (a bitmap, a PNG another program put there, or the
// first picture among copied files) pinned at its own size, centred on the monitor under the
// pointer. With no picture there, or the clipboard held by another program, a balloon says so and
// nothing is pinned. True when a pin was opened.
using PinClipboardRoles = Roles<Clipboard, Files, ImageDecoder, Screen, Tray, Diagnostics>;
bool PinClipboardPicture(const ProgramState& state, PinClipboardRoles roles, PinWindows& pins);

// A pin's copy or save (capture/picture/picture_output.h) that failed is
// told over the pin; a save that succeeded names its file in a balloon.
void TellPinCopy(MessageRoles roles, WindowHandle pin, ClipboardOutcome outcome);
using PinSaveTellingRoles = Roles<Tray, Dialogs, Diagnostics>;
void TellPinSave(const TrayState& tray, PinSaveTellingRoles roles, WindowHandle pin,
                 const PictureSaveOutcome& outcome);

}  // namespace morrowlin
