// SPDX-License-Identifier: MIT
// The startup entry in the registry of the user who runs the program.
#pragma once

#include <optional>
#include <string>

#include "platform/startup_entry.h"

namespace morrowlin::win32 {

class Win32StartupEntry : public virtual StartupEntry {
 public:
  std::string RunningProgramPath() override;
  std::optional<std::string> ReadStartupCommand() override;
  bool WriteStartupCommand(const std::string& command) override;
  bool RemoveStartupCommand() override;
};

}  // namespace morrowlin::win32
