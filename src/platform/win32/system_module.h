// SPDX-License-Identifier: MIT
// A DLL loaded by its full path in the system folder, so that no copy lying
// elsewhere (beside the program, in the current directory) can be taken.
#pragma once

#include <windows.h>

#include <utility>

namespace morrowlin::win32 {

// The function NAME exported by MODULE as a FUNCTION pointer; null when the
// module is missing or lacks it (a call newer than the system).
template <typename Function>
Function ExportedFunction(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class SystemModule {
 public:
  // NAME: a file name such as L"comdlg32.dll". Empty when it cannot be loaded.
  explicit SystemModule(const wchar_t* name);
  SystemModule(const SystemModule&) = delete;
  SystemModule& operator=(const SystemModule&) = delete;
  SystemModule(SystemModule&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}
  SystemModule& operator=(SystemModule&&) = delete;
  ~SystemModule() {
    if (module_) FreeLibrary(module_);
  }

  explicit operator bool() const { return module_ != nullptr; }

  // The exported function NAME as a FUNCTION pointer, or null.
  template <typename Function>
  Function Get(const char* name) const {
    return ExportedFunction<Function>(module_, name);
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace morrowlin::win32
