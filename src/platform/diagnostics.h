// SPDX-License-Identifier: MIT
// The diagnostics role: a line for every failure that nobody is told about
// otherwise, so that nothing goes wrong without a trace. Lines go to the
// system's debug output (Wine shows them with WINEDEBUG=+debugstr) and, when
// the user switched the log on, to a file.
#pragma once

#include <string>

namespace morrowlin {

class Diagnostics {
 public:
  virtual ~Diagnostics() = default;

  virtual void Log(const std::string& line) = 0;
  // Appends every later line to `path` as well; an empty path stops that.
  virtual void SetLogFile(const std::string& path) = 0;
};

}  // namespace morrowlin
