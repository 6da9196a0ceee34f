// SPDX-License-Identifier: MIT
#include "textdll/data_file.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <limits>

#include "core/text_engine_abi.h"
#include "textdll/engine_failure.h"

namespace morrowlin::text {
namespace {

// Closes the handle CreateFileW returned when it goes out of scope, also when Fail throws;
// INVALID_HANDLE_VALUE, CreateFileW's failure value, is not closed.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Owns the buffer FormatMessageW allocates under FORMAT_MESSAGE_ALLOCATE_BUFFER and gives it back
// with LocalFree.
class SystemText {
 public:
  SystemText() = default;
  SystemText(const SystemText&) = delete;
  SystemText& operator=(const SystemText&) = delete;
  ~SystemText() {
    if (text_) LocalFree(text_);
  }
  // With that flag FormatMessageW stores a pointer to its buffer through its buffer argument,
  // hence the address of text_ and the cast at the call.
  wchar_t** Receive() { return &text_; }
  const wchar_t* get() const { return text_; }

 private:
  wchar_t* text_ = nullptr;
};

// Two passes: the first call measures the UTF-8 length, the second fills a string of that size; a
// failed measure yields an empty string.
std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// The system's reason for `code`, as the program's log writes it.
std::string SystemErrorText(DWORD code) {
  // The number is always kept, so a code the system cannot describe still reads as, for example,
  // "error 5".
  std::string text = "error " + std::to_string(code);
  SystemText words;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(words.Receive()), 0, nullptr);
  if (length == 0 || !words.get()) return text;
  std::wstring wide(words.get(), length);
  // System messages end with a line break; trailing CR, LF and spaces are cut so the text sits
  // inside the parentheses.
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) {
    wide.pop_back();
  }
  return wide.empty() ? text : text + " (" + WideToUtf8(wide) + ")";
}

// Every read failure carries MORROWLIN_TEXT_DATA_MISSING, whatever the cause; the path and the
// reason go in the message.
[[noreturn]] void Fail(const std::string& utf8Path, const std::string& why) {
  throw EngineFailure{MORROWLIN_TEXT_DATA_MISSING, "cannot read " + utf8Path + ": " + why};
}

std::wstring Utf8ToWide(const std::string& text, const std::string& utf8Path) {
  // MultiByteToWideChar takes an int length, so longer text is refused up front; an empty path
  // names no file.
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Fail(utf8Path, "the path is empty or too long");
  }
  const int size = static_cast<int>(text.size());
  // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail with 0 instead of being replaced, so a bad
  // path is told rather than opened under another name.
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) Fail(utf8Path, "the path is not UTF-8");
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::vector<char> ReadDataFile(const std::string& utf8Path) {
  const std::wstring path = Utf8ToWide(utf8Path, utf8Path);
  // Other handles may read the file meanwhile but not write it.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) Fail(utf8Path, SystemErrorText(GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) Fail(utf8Path, SystemErrorText(GetLastError()));
  // The engine addresses a file's bytes with an int.
  if (size.QuadPart > std::numeric_limits<int>::max()) Fail(utf8Path, "the file is too large");
  // An empty file gives an empty vector and skips the loop.
  std::vector<char> data(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  // ReadFile may return fewer bytes than asked, so reading goes on from done until the whole size
  // is in.
  while (done < data.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), data.data() + done, static_cast<DWORD>(data.size() - done), &read,
                  nullptr)) {
      Fail(utf8Path, SystemErrorText(GetLastError()));
    }
    // A read of 0 bytes before the end means the file shrank after its size was taken; failing
    // here keeps the loop from spinning forever.
    if (read == 0) Fail(utf8Path, "the file ended before its size");
    done += read;
  }
  return data;
}

bool ReadDataFileForEngine(const char* utf8Path, std::vector<char>* data) {
  // The engine calls this from its own code: nothing may leave it. Each
  // file was read by ReadDataFile, with its reason reported, just before the
  // engine reads it again; a failure now makes the engine's start fail.
  try {
    if (utf8Path == nullptr || data == nullptr) return false;
    *data = ReadDataFile(utf8Path);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace morrowlin::text
