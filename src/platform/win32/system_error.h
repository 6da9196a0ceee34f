// SPDX-License-Identifier: MIT
// What a failed system call says about itself, for the log.
#pragma once

#include <windows.h>

#include <string>

namespace morrowlin::win32 {

// "error 5 (Access is denied.)": the code and the system's own words for it;
// the code alone when the system has none.
std::string SystemErrorText(DWORD code);

// The same for the calling thread's last error.
std::string LastErrorText();

}  // namespace morrowlin::win32
