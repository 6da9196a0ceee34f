// SPDX-License-Identifier: MIT
// Conversions between the program's UTF-8 strings and what Win32 takes:
// UTF-16 for the wide entry points, the system code page for the ANSI ones.
#pragma once

#include <string>

namespace morrowlin::win32 {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
std::string Utf8ToAnsi(const std::string& text);
std::string AnsiToUtf8(const std::string& text);

}  // namespace morrowlin::win32
