// SPDX-License-Identifier: MIT
#include "platform/win32/dll_search.h"

#include <windows.h>

namespace morrowlin::win32 {

PinnedSystemDlls RestrictDllSearchToSystem() {
  // Looked up at run time: Windows 7 without its 2011 loader update lacks the
  // call, and a static import of it would keep the program from starting there.
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  const auto setDefaultDllDirectories = ExportedFunction<SetDefaultDllDirectoriesFunction>(
      GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    // The most an older system offers: the current directory leaves the
    // search. The program's own folder stays in it there.
    SetDllDirectoryW(L"");
  }
  // The DLLs that the system's own windows (the common controls, themed
  // frames) load by name while the program runs. Windows resolves those loads
  // by the default directories set above; Wine's own DLLs resolve their
  // delay-loaded imports through the program's folder whatever those say. A
  // module already loaded is taken by its name instead of being searched for,
  // so loading these from the system folder first covers both.
  return PinnedSystemDlls{{SystemModule(L"uxtheme.dll"), SystemModule(L"msimg32.dll")}};
}

}  // namespace morrowlin::win32
