// SPDX-License-Identifier: MIT
// The startup-entry role: the value that makes Windows start the program at
// log-on, "Morrowlin" under HKCU\Software\Microsoft\Windows\CurrentVersion\Run.
// Nothing else of the registry is read or written.
#pragma once

#include <optional>
#include <string>

namespace morrowlin {

// The key and value as the registry names them; other programs and the
// tests look for them.
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kStartupValueName = "Morrowlin";

class StartupEntry {
 public:
  virtual ~StartupEntry() = default;

  // The full path of the running program's file.
  virtual std::string RunningProgramPath() = 0;
  // The value's text; nothing when there is no such value, it holds no
  // text, or it cannot be read.
  virtual std::optional<std::string> ReadStartupCommand() = 0;
  // Writes the value as text; false when it could not be written.
  virtual bool WriteStartupCommand(const std::string& command) = 0;
  // Removes the value; true also when there was none.
  virtual bool RemoveStartupCommand() = 0;
};

}  // namespace morrowlin
