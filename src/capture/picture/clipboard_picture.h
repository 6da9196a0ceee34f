// SPDX-License-Identifier: MIT
// The picture on the clipboard, for a pin: a bitmap (CF_DIB) first, else the
// PNG another program put under "PNG", else the first picture among files
// copied in the file manager.
#pragma once

#include <optional>

#include "capture/picture/picture.h"
#include "core/handles.h"
#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/image_decoder.h"
#include "platform/roles.h"

namespace morrowlin {

enum class ClipboardPictureOutcome {
  Read,
  NoPicture,      // neither form is there
  Unreadable,     // a picture is there, but no form of it could be read (the log says why)
  ClipboardHeld,  // another program holds the clipboard open
};

// Which form the picture was read from.
enum class ClipboardPictureForm { Bitmap, Png, CopiedFile };

struct ClipboardPictureResult {
  ClipboardPictureOutcome outcome = ClipboardPictureOutcome::NoPicture;
  std::optional<Picture> picture;
  ClipboardPictureForm form = ClipboardPictureForm::Bitmap;
};

// The bitmap is taken when it can be read: every program that puts a
// picture there offers it, and the system makes it from any other bitmap
// form. The PNG serves where there is no bitmap, or one in a form this
// program does not read. Copied files come last: a program that offers a
// picture as both gives the bitmap of what the user sees.
using ClipboardPictureRoles = Roles<Clipboard, Files, ImageDecoder, Diagnostics>;
ClipboardPictureResult ReadPictureForPin(ClipboardPictureRoles roles, WindowHandle owner);

}  // namespace morrowlin
