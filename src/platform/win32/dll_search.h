// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "platform/win32/system_module.h"

namespace morrowlin::win32 {

// System DLLs held from the system folder until the program ends.
struct PinnedSystemDlls {
  std::array<SystemModule, 2> modules;
};

// Makes every DLL loaded from now on come from the system folder only, never
// from the program's folder or the current directory. A portable program is
// often started from a Downloads folder, where a planted DLL named like a
// system one would otherwise be picked up. Call it first thing at start and
// keep what it returns until the program ends.
[[nodiscard]] PinnedSystemDlls RestrictDllSearchToSystem();

}  // namespace morrowlin::win32
