// SPDX-License-Identifier: MIT
#include "platform/win32/text_encoding.h"

#include <windows.h>

namespace morrowlin::win32 {

namespace {

// Sized in two passes: the first call, with no buffer, returns how many UTF-16 units the text
// needs, and the second fills a string of exactly that size, so no terminator is stored in it.
// Empty input returns before any system call.
std::wstring ToWide(const std::string& text, UINT codePage) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// The same two-pass sizing in the other direction; no default character is passed, so characters
// the code page lacks take the system's own replacement.
std::string FromWide(const std::wstring& text, UINT codePage) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                      length, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text) { return ToWide(text, CP_UTF8); }
std::string WideToUtf8(const std::wstring& text) { return FromWide(text, CP_UTF8); }
// No call converts between two multibyte code pages directly, so both legacy conversions pass
// through UTF-16; characters the system code page lacks are lost on the way.
std::string Utf8ToAnsi(const std::string& text) { return FromWide(ToWide(text, CP_UTF8), CP_ACP); }
std::string AnsiToUtf8(const std::string& text) { return FromWide(ToWide(text, CP_ACP), CP_UTF8); }

}  // namespace morrowlin::win32
