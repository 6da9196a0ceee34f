// SPDX-License-Identifier: MIT
#include "platform/sim/sim_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

#include "core/temporary_name.h"
#include "core/utf8.h"
#include "platform/sim/sim_ini.h"

namespace morrowlin::sim {

namespace fs = std::filesystem;

namespace {

// An inclusive range of code points: Holds accepts both `first` and `last` themselves.
struct CodePointRange {
  char32_t first;
  char32_t last;
  bool Holds(char32_t c) const { return c >= first && c <= last; }
};
// Code points below this count as one byte in SystemCodePageLength.
constexpr char32_t kAsciiEnd = 0x80;
constexpr CodePointRange kTwoByteRanges[] = {
    {0x3000, 0x303F},  // CJK symbols and punctuation
    {0x4E00, 0x9FFF},  // CJK unified ideographs
    {0xFF01, 0xFF5E},  // full-width forms
};
// The bytes that each code point inside kTwoByteRanges counts for.
constexpr std::size_t kDoubleByte = 2;

// The deleter for OpenFile, so every early return closes the file; unique_ptr never calls it on a
// null pointer.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// A file made by this call alone ("x": it fails when the name exists), under
// the first free temporary name beside `target`.
OpenFile CreateTemporaryBeside(const fs::path& target, std::uint32_t& nextTemporary,
                               fs::path& name) {
  // `nextTemporary` refers to the caller's counter and goes up on every try, so later calls start
  // past the names already used. Only a name that already exists leads to another try; any other
  // open error ends the loop with nullptr.
  for (std::uint32_t attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    name = TemporaryNameFor(target.string(), SimFiles::kProcessId, nextTemporary++);
    // Cleared so that the EEXIST test below reads this fopen's failure and not a value left over
    // from before.
    errno = 0;
    OpenFile file(std::fopen(name.c_str(), "wbx"));
    if (file) return file;
    if (errno != EEXIST) break;
  }
  return nullptr;
}

// A full disk takes the first half of the file and refuses the rest.
bool WriteParts(std::FILE* out, std::span<const std::span<const std::uint8_t>> parts,
                bool diskFull) {
  // With a full disk the room is half the total. For example, parts of 10 and 7 bytes give a total
  // of 17 and a room of 8: the first part writes 8 bytes, the second is skipped, and the call
  // returns false.
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  std::size_t room = diskFull ? total / 2 : total;
  for (const auto& part : parts) {
    const std::size_t toWrite = std::min(part.size(), room);
    // Empty parts, and every part once the room is used up, write nothing.
    if (toWrite == 0) continue;
    if (std::fwrite(part.data(), 1, toWrite, out) != toWrite) return false;
    room -= toWrite;
  }
  // A full disk fails even after the partial write. The flush makes a buffered write error show
  // here, because the closer ignores fclose's result.
  return !diskFull && std::fflush(out) == 0;
}

}  // namespace

// Creates the root too if it is missing. This overload of create_directories throws when it cannot
// make the folder.
SimFiles::SimFiles(fs::path root) : root_(std::move(root)) {
  fs::create_directories(root_ / "app");
  appDir_ = (root_ / "app").string();
}

// Only the separators change and no root is put in front. For example, "a\\b\\c.ini" becomes
// "a/b/c.ini", taken relative to the host's working directory.
fs::path SimFiles::HostPath(const std::string& programPath) {
  std::string path = programPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return fs::path(path);
}

std::string SimFiles::GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                               const std::string& defaultValue,
                                               std::uint32_t bufferLength,
                                               const std::string& file) {
  // The file is read again on every call. A missing or unreadable file gives no lines, and so the
  // default. The default value is cut at a NUL and shortened just as a found value is.
  std::string value =
      FindIniValue(ReadIniLines(HostPath(file)), section, key).value_or(defaultValue);
  // The buffer holds bufferLength - 1 bytes and the terminating NUL; the
  // value ends at its first NUL.
  value = value.substr(0, value.find('\0'));
  // Tested before `bufferLength - 1` is used, because the unsigned subtraction would wrap at zero.
  // For example, a bufferLength of 5 turns "abcdefg" into "abcd".
  if (bufferLength == 0) return "";
  if (value.size() > bufferLength - 1) value.resize(bufferLength - 1);
  return value;
}

bool SimFiles::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& file) {
  // The whole file is rewritten with CRLF line ends. A missing file is created holding just the
  // new section; the stream's final state is the result.
  if (!WritableHere(file)) return false;
  const fs::path path = HostPath(file);
  const std::vector<std::string> lines = SetIniValue(ReadIniLines(path), section, key, value);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

void SimFiles::MakeReadOnly(const std::string& programPath) {
  // Repeated calls store duplicates; MakeWritable removes every copy.
  readOnly_.push_back(HostPath(programPath).lexically_normal().string());
}

void SimFiles::MakeWritable(const std::string& programPath) {
  const std::string folder = HostPath(programPath).lexically_normal().string();
  readOnly_.erase(std::remove(readOnly_.begin(), readOnly_.end(), folder), readOnly_.end());
}

// Blocks only paths strictly below a read-only folder. With "/t/ro" read-only, "/t/ro/a.ini" is
// refused, while "/t/ro" itself and "/t/rox/a.ini" are not, because of the check for a separator
// after the prefix.
bool SimFiles::WritableHere(const std::string& programPath) const {
  const std::string path = HostPath(programPath).lexically_normal().string();
  return std::none_of(readOnly_.begin(), readOnly_.end(), [&](const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
  });
}

bool SimFiles::MakeDirectory(const std::string& path) {
  std::error_code error;
  const fs::path host = HostPath(path);
  // Makes one level only: the parent must already be a folder. create_directory returns false when
  // the folder already exists.
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error)) return false;
  return fs::create_directory(host, error);
}

bool SimFiles::PathExists(const std::string& path) {
  std::error_code error;
  // The error_code overload reports false instead of throwing for paths that cannot be examined.
  return fs::exists(HostPath(path), error);
}

std::optional<std::string> SimFiles::ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // Held files match by the exact program-path string, not by a normalized path.
  if (std::find(held_.begin(), held_.end(), path) != held_.end()) return std::nullopt;
  std::error_code error;
  const fs::path host = HostPath(path);
  // A folder sets `error` here. A file of exactly `maxBytes` bytes is still read.
  const auto size = fs::file_size(host, error);
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(host, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes;
}

std::optional<std::string> SimFiles::ReadFileStart(const std::string& path, std::size_t count) {
  if (std::find(held_.begin(), held_.end(), path) != held_.end()) return std::nullopt;
  std::error_code error;
  const fs::path host = HostPath(path);
  // The system opens no folder as a file.
  if (!fs::is_regular_file(host, error)) return std::nullopt;
  std::ifstream in(host, std::ios::binary);
  if (!in) return std::nullopt;
  // Reads at most `count` bytes. For example, a count of 8 on a 3-byte file gives those 3 bytes,
  // and an empty file gives an empty string rather than nothing.
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool SimFiles::IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(HostPath(path), error);
}

bool SimFiles::WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::span<const std::uint8_t> whole(bytes);
  // Given as a single part, so LastWriteParts holds one size.
  return WriteWholeFileInParts(path, {&whole, 1});
}

bool SimFiles::WriteWholeFileInParts(const std::string& path,
                                     std::span<const std::span<const std::uint8_t>> parts) {
  // Counted and recorded before any check, so a refused write still shows in WholeFileWrites and
  // LastWriteParts.
  ++wholeFileWrites_;
  lastWriteParts_.clear();
  for (const auto& part : parts) lastWriteParts_.push_back(part.size());
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error) ||
      fs::is_directory(host, error)) {
    return false;
  }
  // Written beside the target and moved over it, so that a failure leaves the
  // old file (or none) and never half of the new one.
  fs::path temporary;
  {
    // The block closes the temporary file before the rename below.
    const OpenFile out = CreateTemporaryBeside(host, nextTemporary_, temporary);
    if (!out) return false;
    if (!WriteParts(out.get(), parts, diskFull_)) {
      fs::remove(temporary, error);  // made by this call: no one else's file
      return false;
    }
  }
  // rename replaces an existing target. On failure the temporary file is removed, which reuses
  // `error`.
  fs::rename(temporary, host, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

NewFileOutcome SimFiles::WriteNewFileInParts(const std::string& path,
                                             std::span<const std::span<const std::uint8_t>> parts) {
  ++wholeFileWrites_;
  lastWriteParts_.clear();
  for (const auto& part : parts) lastWriteParts_.push_back(part.size());
  // std::exchange empties the list, so each scripted file appears once, before this write's own
  // checks. These files are written without the read-only test.
  for (const std::string& other : std::exchange(appearBeforeNewFile_, {})) {
    std::ofstream(HostPath(other), std::ios::binary) << "another program's";
  }
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error)) {
    return NewFileOutcome::Failed;
  }
  // Written beside the name first and linked to it, which fails when the
  // name exists: nobody sees half a file under the name, as on Windows.
  const fs::path partial = host.string() + ".sim-partial";
  bool written = false;
  {
    const OpenFile out(std::fopen(partial.c_str(), "wbx"));
    if (!out) return NewFileOutcome::Failed;
    written = WriteParts(out.get(), parts, diskFull_);
  }
  NewFileOutcome outcome = NewFileOutcome::Failed;
  if (written) {
    errno = 0;
    // link refuses an existing name with EEXIST, giving NameTaken. Any other link error, or a
    // failed write, stays Failed.
    if (::link(partial.c_str(), host.c_str()) == 0) {
      outcome = NewFileOutcome::Written;
    } else if (errno == EEXIST) {
      outcome = NewFileOutcome::NameTaken;
    }
  }
  // Removed whatever the outcome. After a successful link, the data lives on under `host`.
  fs::remove(partial, error);  // made by this call: no one else's file
  return outcome;
}

std::optional<std::string> SimFiles::FolderIdentity(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links. Two paths that reach the same folder therefore give the same
  // "device-inode" string.
  if (::stat(HostPath(path).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino);
}

bool SimFiles::RemoveFile(const std::string& path) {
  std::error_code error;
  // fs::remove returns false when nothing exists at the path, so a missing file also gives false.
  return WritableHere(path) && fs::remove(HostPath(path), error);
}

}  // namespace morrowlin::sim

namespace morrowlin::sim {

std::optional<std::string> SimFiles::FromSystemCodePage(const std::string& bytes) {
  std::string text;
  // Each byte goes to AppendUtf8 as a code point of its own value, so ASCII comes through
  // unchanged. This function never returns nothing.
  for (const char byte : bytes) AppendUtf8(text, static_cast<unsigned char>(byte));
  return text;
}

// For example, "a" followed by U+4E00 gives 1 + 2 = 3 bytes. Text that CodePoints rejects, or any
// code point outside the ranges, such as U+00E9, gives nothing. Empty text gives 0.
std::optional<std::size_t> SimFiles::SystemCodePageLength(const std::string& text) {
  const auto points = CodePoints(text);
  if (!points) return std::nullopt;
  std::size_t length = 0;
  for (const char32_t c : *points) {
    if (c < kAsciiEnd) {
      ++length;
    } else if (std::any_of(std::begin(kTwoByteRanges), std::end(kTwoByteRanges),
                           [c](const CodePointRange& range) { return range.Holds(c); })) {
      length += kDoubleByte;
    } else {
      return std::nullopt;
    }
  }
  return length;
}

}  // namespace morrowlin::sim
