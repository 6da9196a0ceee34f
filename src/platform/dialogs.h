// SPDX-License-Identifier: MIT
// The dialogs-and-shell role: the modal boxes the user answers, and handing
// a saved picture to the program the user views pictures with, a folder
// to the file manager.
#pragma once

#include <cstdint>
#include <string>

#include "core/pixel_types.h"
#include "platform/os_types.h"

namespace morrowlin {

// What the user chose in the save dialog.
struct SaveDialogAnswer {
  std::string name;     // empty when the dialog was cancelled
  int filterIndex = 1;  // the file type chosen, from 1 in the filter's order
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal message box; the button pressed (os::IdYes, ...).
  virtual int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                             std::uint32_t type) = 0;
  // The same box, centred on `over` (desktop pixels) on the monitor that
  // shows it, rather than where the owner would put it: an owner spanning
  // every monitor puts it on the primary one, away from what it asks about.
  virtual int ShowMessageBoxOver(WindowHandle owner, const std::string& text,
                                 const std::string& title, std::uint32_t type,
                                 const PixelRect& over) = 0;
  // The save-file dialog with a filter such as "Pictures|*.bmp|PNG|*.png":
  // the name and the file type chosen. A name typed without an extension may
  // come back with the chosen type's extension appended.
  virtual SaveDialogAnswer ShowSaveDialog(WindowHandle owner, const std::string& filter) = 0;
  // Opens a file in the program associated with its type (ShellExecute with
  // no owner, no verb, no parameters, no directory, SW_SHOWNORMAL); the
  // reason when the shell could not.
  virtual SystemResult ShellExecuteOpen(const std::string& file) = 0;
  // Shows a folder in the file manager: the folder itself is handed to the
  // shell with the verb "open", never a command line. False when the shell
  // could not.
  virtual bool OpenFolder(const std::string& folder) = 0;
};

}  // namespace morrowlin
