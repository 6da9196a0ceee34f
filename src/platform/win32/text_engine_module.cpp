// SPDX-License-Identifier: MIT
#include "platform/win32/text_engine_module.h"

#include "platform/win32/system_error.h"
#include "platform/win32/system_module.h"

namespace morrowlin::win32 {

TextEngineModule::TextEngineModule(const std::wstring& path, std::string& error) {
  // The DLL needs nothing beyond the system's own DLLs, so its imports are
  // looked for in the system folder only: a DLL planted beside the program
  // or in the current directory is never taken.
  module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module_ && GetLastError() == ERROR_INVALID_PARAMETER) {
    // A Windows 7 without its 2011 loader update knows no search flags; the
    // program restricted the search itself at start.
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (!module_) error = LastErrorText();
}

bool TextEngineCalls::Find(HMODULE module) {
  abiVersion = ExportedFunction<MorrowlinTextAbiVersionCall>(module, "MorrowlinTextAbiVersion");
  createEngine =
      ExportedFunction<MorrowlinTextCreateEngineCall>(module, "MorrowlinTextCreateEngine");
  recognise = ExportedFunction<MorrowlinTextRecogniseCall>(module, "MorrowlinTextRecognise");
  freeResult = ExportedFunction<MorrowlinTextFreeResultCall>(module, "MorrowlinTextFreeResult");
  destroyEngine =
      ExportedFunction<MorrowlinTextDestroyEngineCall>(module, "MorrowlinTextDestroyEngine");
  return abiVersion && createEngine && recognise && freeResult && destroyEngine;
}

}  // namespace morrowlin::win32
