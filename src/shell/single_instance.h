// One running copy per program folder: a second start ends at once and
// leaves the first one's hotkeys, tray icon and config.ini alone.
#pragma once

#include <cstdint>
#include <string>

namespace morrowlin {

// The name of the system-wide object a running copy holds, the same for
// every spelling of the folder's name that Windows treats as equal (letter
// case, a trailing backslash). Free of backslashes, which object names keep
// for their namespace.
std::string InstanceObjectName(const std::string& applicationDirectory);

// The same folder as 32 bits, which a second start sends to the running copy
// (every copy hears the message; only the one of this folder answers).
std::uint32_t InstanceToken(const std::string& applicationDirectory);

}  // namespace morrowlin
