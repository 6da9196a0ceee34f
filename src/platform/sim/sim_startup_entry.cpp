// SPDX-License-Identifier: MIT
#include "platform/sim/sim_startup_entry.h"

namespace morrowlin::sim {

// Simulates the startup registry value: each write or removal replaces the held value and counts
// as a change, unless the fail switch refuses it, leaving value and count unchanged.
bool SimStartupEntry::WriteStartupCommand(const std::string& command) {
  if (failWrites_) return false;
  ++changes_;
  value_ = command;
  return true;
}

bool SimStartupEntry::RemoveStartupCommand() {
  if (failWrites_) return false;
  ++changes_;
  value_.reset();
  return true;
}

}  // namespace morrowlin::sim
