// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <commdlg.h>

namespace morrowlin::win32 {

// GetSaveFileNameW, with comdlg32.dll loaded from the system folder at the
// first call instead of at start. The common dialogs bring the common
// controls with them, whose start-up loads further DLLs by name; linked as
// usual, all of that happens while the process starts, before the program
// can restrict where DLLs come from, and on a system that ignores the
// image's dependent-load flag (Windows before 10, Wine) a DLL planted beside
// the program would be taken. False, as the dialog's own cancel, when the
// library cannot be loaded.
BOOL ShowSaveFileDialog(OPENFILENAMEW& dialog);

}  // namespace morrowlin::win32
