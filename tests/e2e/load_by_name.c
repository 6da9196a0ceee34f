// SPDX-License-Identifier: MIT
/* Loads the DLL named on the command line by name alone, as a program that
   does not restrict the search would: the scenario's proof that a planted
   DLL is found and that its marker appears. Exit code 0 when it loaded. */
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  return LoadLibraryW(argv[1]) ? 0 : 1;
}
