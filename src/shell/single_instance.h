// SPDX-License-Identifier: MIT
// One running copy per program folder: a second start ends at once and
// leaves the first one's hotkeys, tray icon and config.ini alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace morrowlin {

// The name of the system-wide object a running copy holds, the same for
// every spelling of the folder's name that Windows treats as equal (letter
// case, a trailing backslash). Free of backslashes, which object names keep
// for their namespace.
std::string InstanceObjectName(const std::string& applicationDirectory);

// The same folder as 32 bits, which a second start sends to the running copy
// (every copy hears the message; only the one of this folder answers).
std::uint32_t InstanceToken(const std::string& applicationDirectory);

// What names the program's folder to the two above: the file system's
// identity of it, so that one folder reached by two spellings (another drive
// letter, a share, a short name) is one; its text when the folder cannot be
// opened.
std::string InstanceFolderKey(Files& files, const std::string& applicationDirectory);

}  // namespace morrowlin
