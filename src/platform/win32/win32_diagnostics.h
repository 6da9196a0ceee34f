// SPDX-License-Identifier: MIT
// The program's log: the system's debug output always, and a file when the
// user switched it on.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/diagnostics.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class Win32Diagnostics : public virtual Diagnostics {
 public:
  void SetLogFile(const std::string& path) override { file_ = path; }

  void Log(const std::string& line) override;

 private:
  std::string file_;
};

}  // namespace morrowlin::win32
