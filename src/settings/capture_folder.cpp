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

}  // namespace

std::string CaptureDirFromText(Files& files, const std::string& text) {
  if (text.empty()) return DefaultCaptureDir(files);
  if (IsAbsolutePath(text)) return text;
  return files.ApplicationDirectory() + "\\" + text;
}

std::optional<std::string> CaptureFolderTextProblem(Files& files, const std::string& text) {
  const std::optional<std::size_t> length = files.SystemCodePageLength(text);
  if (!length) return std::string(kFolderNotInCodePageText);
  if (*length > kCaptureFolderMaxBytes) {
    return kFolderTooLongStart + std::to_string(kCaptureFolderMaxBytes) + kFolderTooLongEnd;
  }
  return std::nullopt;
}

}  // namespace morrowlin
