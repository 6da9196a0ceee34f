// A DLL loaded by its full path in the system folder, so that no copy lying
// elsewhere (beside the program, in the current directory) can be taken.
#pragma once

#include <windows.h>

#include <utility>

namespace morrowlin::win32 {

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
    if (!module_) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace morrowlin::win32
