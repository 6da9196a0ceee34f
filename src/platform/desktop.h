// SPDX-License-Identifier: MIT
// The boundary between the program's logic and the operating system.
//
// Everything the shell, settings and capture code needs from Windows goes
// through one of the roles below, each in its own header; a routine takes
// the roles it uses, so its signature says what it touches: one role by
// reference, several as one Roles value (platform/roles.h). `Desktop` brings
// them together as the one object the running program (or a test) makes and
// hands out; only the entry point and the overlay's real window, which
// draws with the Windows desktop's own GDI+, hold it whole. The real
// implementation lives in platform/win32, a simulated desktop for the tests
// in platform/sim; each implements a role in a class of its own, and the
// roles are virtual bases so that those classes combine into one Desktop.
//
// Strings are UTF-8 on this side. The Windows implementation converts them to
// the system code page for the ANSI entry points and to UTF-16 elsewhere.
// Paths use "\" as the separator, as the program builds them.
#pragma once

#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/image_decoder.h"
#include "platform/image_encoder.h"
#include "platform/keyboard.h"
#include "platform/picture_drawing.h"
#include "platform/recording_system.h"
#include "platform/screen.h"
#include "platform/scrolling.h"
#include "platform/tray.h"
#include "platform/windowing.h"

namespace morrowlin {

class Desktop : public virtual Screen,
                public virtual Windowing,
                public virtual Tray,
                public virtual Files,
                public virtual Clipboard,
                public virtual Dialogs,
                public virtual Diagnostics,
                public virtual Keyboard,
                public virtual ImageEncoder,
                public virtual ImageDecoder,
                public virtual PictureDrawing,
                public virtual RecordingSystem,
                public virtual Scrolling {};

}  // namespace morrowlin
