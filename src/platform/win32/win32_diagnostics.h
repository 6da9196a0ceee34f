// SPDX-License-Identifier: MIT
// The program's log: the system's debug output always, and a file when the
// user switched it on.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/diagnostics.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class Win32Diagnostics : public virtual Diagnostics {
 public:
  void SetLogFile(const std::string& path) override { file_ = path; }

  void Log(const std::string& line) override {
    OutputDebugStringW(Utf8ToWide("Morrowlin: " + line + "\n").c_str());
    if (file_.empty()) return;

    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    const std::string text = stamp + line + "\r\n";
    // Appended and closed at once, so that the file can be read (or removed)
    // while the program runs. A log that cannot be written has nowhere left to
    // report that: the debug output above still has the line.
    FileHandle file(CreateFileW(Utf8ToWide(file_).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

 private:
  std::string file_;
};

}  // namespace morrowlin::win32
