// SPDX-License-Identifier: MIT
// Identifiers of the resources in res/morrowlin.rc.
#pragma once

namespace morrowlin::win32 {

// The program icon (the rc file's "1 ICON").
constexpr int kProgramIconId = 1;

}  // namespace morrowlin::win32
