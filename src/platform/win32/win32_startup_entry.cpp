// SPDX-License-Identifier: MIT
#include "platform/win32/win32_startup_entry.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

// An open registry key, closed when this goes out of scope.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  // The Run key of the current user, for reading or for writing; false when
  // it cannot be opened.
  bool OpenRun(REGSAM access) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(kRunKey).c_str(), 0, access, &key_) ==
           ERROR_SUCCESS;
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::wstring ValueName() { return Utf8ToWide(kStartupValueName); }

}  // namespace

std::string Win32StartupEntry::RunningProgramPath() {
  // Paths may be longer than MAX_PATH; the buffer grows until the path fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return WideToUtf8(std::wstring(buffer.data(), length));
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string> Win32StartupEntry::ReadStartupCommand() {
  RegistryKey run;
  if (!run.OpenRun(KEY_QUERY_VALUE)) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(run.get(), ValueName().c_str(), nullptr, &type, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // One more character than asked for: a stored text need not end in a null.
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
  if (RegQueryValueExW(run.get(), ValueName().c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(text.data(), size / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return WideToUtf8(value);
}

bool Win32StartupEntry::WriteStartupCommand(const std::string& command) {
  RegistryKey run;
  if (!run.OpenRun(KEY_SET_VALUE)) return false;
  const std::wstring text = Utf8ToWide(command);
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(run.get(), ValueName().c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
}

bool Win32StartupEntry::RemoveStartupCommand() {
  RegistryKey run;
  if (!run.OpenRun(KEY_SET_VALUE)) return false;
  const LSTATUS status = RegDeleteValueW(run.get(), ValueName().c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace morrowlin::win32
