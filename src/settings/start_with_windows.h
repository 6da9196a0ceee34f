// SPDX-License-Identifier: MIT
// The settings window's check box 开机时启动: whether Windows starts this
// program at log-on, and 保存 making it so.
#pragma once

#include <string>

#include "platform/startup_entry.h"

namespace morrowlin {

// The value that starts the program: its full path in quotes, so that a path
// with blanks names the program and not a part of it.
std::string StartupCommandFor(const std::string& programPath);

// Whether the value names this program, at the place it runs from now: a
// program moved since the value was written is not started by it, and the
// box shows cleared. Letters are compared in either case, as Windows
// compares paths; arguments after a quoted path do not count.
bool StartsWithWindows(StartupEntry& entry);

enum class StartupChange {
  Unchanged,   // the value already was as the box says
  Written,     // the value now names this program
  Removed,     // there is no value any more
  NotWritten,  // the registry refused the write
  NotRemoved,  // the registry refused the removal
};

// 保存 with the box checked (`wanted`) or cleared: writes the value naming
// this program, or removes a value there is, whatever program it names (it
// is this program's own value, perhaps from before a move). Only the value
// is touched, and only when it differs.
StartupChange ApplyStartWithWindows(StartupEntry& entry, bool wanted);

}  // namespace morrowlin
