// SPDX-License-Identifier: MIT
#include "platform/win32/win32_diagnostics.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

void Win32Diagnostics::Log(const std::string& line) {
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

}  // namespace morrowlin::win32
