// SPDX-License-Identifier: MIT
// A pin's picture taken out of it: onto the clipboard (Ctrl+C, 复制) or into
// a file through the save dialog (Ctrl+S, 另存为…). What came of it is
// returned; the shell tells the user.
#pragma once

#include <string>

#include "capture/pin/pin.h"
#include "platform/desktop.h"

namespace morrowlin {

// The bitmap, with a PNG beside it for the programs that read one; NotPut
// when another program holds the clipboard.
ClipboardOutcome CopyPinPicture(Desktop& desktop, WindowHandle owner, const Picture& picture);

enum class PinSaveResult { Cancelled, Saved, NotSaved };
struct PinSaveOutcome {
  PinSaveResult result = PinSaveResult::Cancelled;
  // The file written, for Saved; the one that could not be, for NotSaved.
  std::string file;
  friend bool operator==(const PinSaveOutcome&, const PinSaveOutcome&) = default;
};

// The save dialog with the overlay's file types (BMP or PNG); the file is
// written in the format its name ends in, as the overlay writes it.
PinSaveOutcome SavePinPicture(Desktop& desktop, WindowHandle owner, const Picture& picture);

}  // namespace morrowlin
