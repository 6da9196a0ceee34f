// SPDX-License-Identifier: MIT
// The image's load configuration. The MinGW-w64 runtime provides none; the
// linker points the image's load-configuration directory at the symbol
// _load_config_used when a program defines it. What the program needs from
// it is the dependent-load flag: the DLLs that the loader resolves for the
// program's imports, before any of its code runs, then come from the system
// folder only (Windows 10 1607 and later read it; older systems skip the
// field). MSVC's runtime brings its own directory, and its linker sets the
// flag with /DEPENDENTLOADFLAG instead of this file.
#include <windows.h>

// Positional: MinGW-w64's headers call the flag's field Reserved1.
extern "C" {
extern const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used;
const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = {
    sizeof(IMAGE_LOAD_CONFIG_DIRECTORY),  // Size
    0,                                    // TimeDateStamp
    0,                                    // MajorVersion
    0,                                    // MinorVersion
    0,                                    // GlobalFlagsClear
    0,                                    // GlobalFlagsSet
    0,                                    // CriticalSectionDefaultTimeout
    0,                                    // DeCommitFreeBlockThreshold
    0,                                    // DeCommitTotalFreeThreshold
    0,                                    // LockPrefixTable
    0,                                    // MaximumAllocationSize
    0,                                    // VirtualMemoryThreshold
#ifdef _WIN64
    0,  // ProcessAffinityMask
    0,  // ProcessHeapFlags
#else
    0,  // ProcessHeapFlags
    0,  // ProcessAffinityMask
#endif
    0,                             // CSDVersion
    LOAD_LIBRARY_SEARCH_SYSTEM32,  // DependentLoadFlags
    0,                             // EditList
    0,                             // SecurityCookie: the program keeps its own
    0,                             // SEHandlerTable: none, as before the directory
    0,                             // SEHandlerCount
};
}
