// The program's log: the system's debug output always, and a file when the
// user switched it on.
#pragma once

#include <string>

#include "platform/diagnostics.h"

namespace morrowlin::win32 {

class Win32Diagnostics : public virtual Diagnostics {
 public:
  void Log(const std::string& line) override;
  void SetLogFile(const std::string& path) override { file_ = path; }

 private:
  std::string file_;
};

}  // namespace morrowlin::win32
