// SPDX-License-Identifier: MIT
// The real desktop: the Win32 implementation of every role, brought together.
#pragma once

#include "platform/desktop.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_diagnostics.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_image_encoder.h"
#include "platform/win32/win32_keyboard.h"
#include "platform/win32/win32_picture_drawing.h"
#include "platform/win32/win32_recording_system.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_scrolling.h"
#include "platform/win32/win32_tray.h"
#include "platform/win32/win32_windowing.h"

namespace morrowlin::win32 {

// Brings every Win32 role together into one object that is also a Desktop, and adds no members of
// its own. Win32Clipboard, Win32Diagnostics and Win32Dialogs inherit their interfaces virtually,
// so each of those interfaces appears only once in the object, even where another base derives
// from the same interface.
class Win32Desktop : public Desktop,
                     public Win32Screen,
                     public Win32Windowing,
                     public Win32Tray,
                     public Win32Files,
                     public Win32Clipboard,
                     public Win32Dialogs,
                     public Win32Diagnostics,
                     public Win32Keyboard,
                     public Win32ImageEncoder,
                     public Win32PictureDrawing,
                     public Win32RecordingSystem,
                     public Win32Scrolling {};

}  // namespace morrowlin::win32
