// SPDX-License-Identifier: MIT
#include "settings/capture_folder.h"

#include "core/ui_texts.h"
#include "settings/settings_file.h"

namespace morrowlin {

namespace {

// The most bytes a value keeps when it is read back.
constexpr std::size_t kCaptureFolderMaxBytes = kReadBufferLength - 1;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A path that names its place without the program's folder: from a root or a
// share ("\x", "\\server\x") or on a drive ("D:\x").
bool IsAbsolutePath(const std::string& path) {
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// The last part of a folder text, trailing separators aside, ends in a dot
// or a space. "." and ".." name a folder as they are, and are not taken.
bool LastPartEndsInDotOrSpace(const std::string& text) {
  const std::size_t end = text.find_last_not_of("\\/");
  if (end == std::string::npos) return false;
  const std::size_t separator = text.find_last_of("\\/", end);
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  const std::string last = text.substr(start, end + 1 - start);
  if (last == "." || last == "..") return false;
  return last.back() == '.' || last.back() == ' ';
}

}  // namespace

std::string CaptureDirFromText(Files& files, const std::string& text) {
  if (text.empty()) return DefaultCaptureDir(files);
  if (IsAbsolutePath(text)) return text;
  return files.ApplicationDirectory() + "\\" + text;
}

std::optional<std::string> CaptureFolderTextProblem(Files& files, const std::string& text) {
  const auto reason = CaptureFolderTextReason(files, text);
  if (!reason) return std::nullopt;
  return kSettingsNotSavedStart + *reason;
}

std::optional<std::string> CaptureFolderTextReason(Files& files, const std::string& text) {
  const std::optional<std::size_t> length = files.SystemCodePageLength(text);
  if (!length) return std::string(kFolderNotInCodePageText);
  if (*length > kCaptureFolderMaxBytes) {
    return kFolderTooLongStart + std::to_string(kCaptureFolderMaxBytes) + kFolderTooLongEnd;
  }
  if (LastPartEndsInDotOrSpace(text)) return std::string(kFolderEndsInDotOrSpaceText);
  return std::nullopt;
}

}  // namespace morrowlin
