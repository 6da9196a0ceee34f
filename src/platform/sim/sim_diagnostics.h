// SPDX-License-Identifier: MIT
// The simulated log: the lines the program wrote, and the file it was told
// to append them to.
#pragma once

#include <string>
#include <vector>

#include "platform/diagnostics.h"

namespace morrowlin::sim {

class SimDiagnostics : public virtual Diagnostics {
 public:
  const std::vector<std::string>& LogLines() const { return lines_; }
  const std::string& LogFile() const { return file_; }

  void Log(const std::string& line) override { lines_.push_back(line); }
  void SetLogFile(const std::string& path) override { file_ = path; }

 private:
  std::vector<std::string> lines_;
  std::string file_;
};

}  // namespace morrowlin::sim
