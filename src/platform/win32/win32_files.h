// Real files: the profile functions, the program's folder, atomic writes.
#pragma once

#include <windows.h>

#include <cstring>

#include "platform/files.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class Win32Files : public virtual Files {
 public:
  std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& defaultValue, std::uint32_t bufferLength,
                                       const std::string& file) override {
    if (bufferLength == 0) return {};
    std::string buffer(bufferLength, '\0');
    ::GetPrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                               Utf8ToAnsi(defaultValue).c_str(), buffer.data(), bufferLength,
                               Utf8ToAnsi(file).c_str());
    buffer.resize(std::strlen(buffer.c_str()));
    return AnsiToUtf8(buffer);
  }

  bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& file) override {
    return ::WritePrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                                        Utf8ToAnsi(value).c_str(),
                                        Utf8ToAnsi(file).c_str()) != FALSE;
  }

  std::string ApplicationDirectory() override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length =
          GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) return ".";
      if (length < path.size()) {
        path.resize(length);
        break;
      }
      path.resize(path.size() * 2);
    }
    return WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
  }

  LocalTime Now() override {
    SYSTEMTIME time;
    GetLocalTime(&time);
    return LocalTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
  }

  bool MakeDirectory(const std::string& path) override {
    return CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr) != FALSE;
  }

  bool PathExists(const std::string& path) override {
    return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
    const std::wstring target = Utf8ToWide(path);
    // Written beside the target and moved over it, so that a failure (a full
    // disk, a vanished folder) leaves the old file or none, never half a file.
    const std::wstring partial = target + L".partial";
    FileHandle file(CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const bool complete =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    if (!file.Reset() || !complete ||
        !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      DeleteFileW(partial.c_str());
      return false;
    }
    return true;
  }

  bool RemoveFile(const std::string& path) override {
    return DeleteFileW(Utf8ToWide(path).c_str()) != FALSE;
  }
};

}  // namespace morrowlin::win32
