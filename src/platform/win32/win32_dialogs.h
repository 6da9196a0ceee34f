// The real message boxes, save dialog and shell.
#pragma once

#include "platform/dialogs.h"

namespace morrowlin::win32 {

class Win32Dialogs : public virtual Dialogs {
 public:
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     std::uint32_t type) override;
  std::string ShowSaveDialog(WindowHandle owner, const std::string& filter) override;
  void ShellExecuteOpen(const std::string& file) override;
};

}  // namespace morrowlin::win32
