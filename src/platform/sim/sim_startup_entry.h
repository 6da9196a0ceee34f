// SPDX-License-Identifier: MIT
// The simulated startup entry: the one registry value, the running
// program's path, and switches that make a write or a removal fail.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/startup_entry.h"

namespace morrowlin::sim {

class SimStartupEntry : public virtual StartupEntry {
 public:
  explicit SimStartupEntry(std::string programPath) : programPath_(std::move(programPath)) {}

  // The program was moved: it runs from `path` now.
  void MoveProgram(std::string path) { programPath_ = std::move(path); }
  // What the registry holds, as another program or an earlier run left it.
  const std::optional<std::string>& Value() const { return value_; }
  void SetValue(std::optional<std::string> value) { value_ = std::move(value); }
  void FailWrites(bool fail) { failWrites_ = fail; }
  // How many times the registry was written to (written or removed).
  int Changes() const { return changes_; }

  std::string RunningProgramPath() override { return programPath_; }
  std::optional<std::string> ReadStartupCommand() override { return value_; }
  bool WriteStartupCommand(const std::string& command) override;
  bool RemoveStartupCommand() override;

 private:
  std::string programPath_;
  std::optional<std::string> value_;
  bool failWrites_ = false;
  int changes_ = 0;
};

}  // namespace morrowlin::sim
