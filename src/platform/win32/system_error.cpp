// SPDX-License-Identifier: MIT
#include "platform/win32/system_error.h"

#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

// Frees the buffer FormatMessageW allocates.
class LocalText {
 public:
  LocalText() = default;
  LocalText(const LocalText&) = delete;
  LocalText& operator=(const LocalText&) = delete;
  ~LocalText() {
    if (text_) LocalFree(text_);
  }
  wchar_t** Receive() { return &text_; }
  const wchar_t* get() const { return text_; }

 private:
  wchar_t* text_ = nullptr;
};

}  // namespace

std::string SystemErrorText(DWORD code) {
  std::string text = "error " + std::to_string(code);
  LocalText words;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(words.Receive()), 0, nullptr);
  if (length == 0 || !words.get()) return text;
  std::wstring wide(words.get(), length);
  // The system ends its sentences with a line break, which a log line does
  // not want.
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) {
    wide.pop_back();
  }
  return wide.empty() ? text : text + " (" + WideToUtf8(wide) + ")";
}

std::string LastErrorText() { return SystemErrorText(GetLastError()); }

}  // namespace morrowlin::win32
