// SPDX-License-Identifier: MIT
#include "platform/win32/system_module.h"

#include <string>

namespace morrowlin::win32 {

SystemModule::SystemModule(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
  // Zero means failure, and a length not below the buffer size means the buffer was too small.
  // Either way module_ stays null.
  if (length == 0 || length >= path.size()) return;
  path.resize(length);
  module_ = LoadLibraryW((path + L"\\" + name).c_str());
}

}  // namespace morrowlin::win32
