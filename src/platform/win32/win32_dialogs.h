// SPDX-License-Identifier: MIT
// The real message boxes, save dialog and shell.
#pragma once

// windows.h first: the shell and dialog headers build on it.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <cstring>

#include "core/picture_format.h"
#include "platform/dialogs.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/save_dialog_loader.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

class Win32Dialogs : public virtual Dialogs {
 public:
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     std::uint32_t type) override;
  int ShowMessageBoxOver(WindowHandle owner, const std::string& text, const std::string& title,
                         std::uint32_t type, const PixelRect& over) override;
  SaveDialogAnswer ShowSaveDialog(WindowHandle owner, const std::string& filter) override;
  SystemResult ShellExecuteOpen(const std::string& file) override;
  bool OpenFolder(const std::string& folder) override;

 private:
  // ShellExecuteW's values above 32 mean success.
  static constexpr INT_PTR kFirstShellSuccess = 33;
};

}  // namespace morrowlin::win32
