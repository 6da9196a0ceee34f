// SPDX-License-Identifier: MIT
#include "settings/start_with_windows.h"

#include <optional>
#include <string_view>

namespace morrowlin {

namespace {

// Lowers only the letters A to Z; every other byte, including each byte of a multi-byte character,
// is compared exactly as it is.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Paths of different lengths never match, so "C:\Tools\a.exe" matches "c:\tools\A.EXE" but not the
// same path with a trailing backslash.
bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The program a value starts: the quoted path at its start, or without
// quotes the whole value.
std::string_view ProgramOf(std::string_view command) {
  // A value made only of blanks names no program, and neither does an opening quote without its
  // closing one: the empty result never matches the non-empty path that StartsWithWindows
  // requires.
  const auto first = command.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  command.remove_prefix(first);
  if (command.front() == '"') {
    const auto closing = command.find('"', 1);
    if (closing == std::string_view::npos) return {};
    return command.substr(1, closing - 1);
  }
  // Unquoted, only trailing blanks are cut, so "C:\p.exe -x" keeps its argument and does not match
  // "C:\p.exe".
  return command.substr(0, command.find_last_not_of(" \t") + 1);
}

}  // namespace

std::string StartupCommandFor(const std::string& programPath) { return "\"" + programPath + "\""; }

bool StartsWithWindows(StartupEntry& entry) {
  const std::optional<std::string> command = entry.ReadStartupCommand();
  if (!command) return false;
  const std::string path = entry.RunningProgramPath();
  // The empty check is needed because two empty strings compare equal in SamePath.
  return !path.empty() && SamePath(ProgramOf(*command), path);
}

StartupChange ApplyStartWithWindows(StartupEntry& entry, bool wanted) {
  if (wanted) {
    if (StartsWithWindows(entry)) return StartupChange::Unchanged;
    const std::string path = entry.RunningProgramPath();
    if (path.empty()) return StartupChange::NotWritten;
    return entry.WriteStartupCommand(StartupCommandFor(path)) ? StartupChange::Written
                                                              : StartupChange::NotWritten;
  }
  // Any value there is removed, whichever program it names; with no value, nothing is called and
  // the result is Unchanged.
  if (!entry.ReadStartupCommand()) return StartupChange::Unchanged;
  return entry.RemoveStartupCommand() ? StartupChange::Removed : StartupChange::NotRemoved;
}

}  // namespace morrowlin
