// SPDX-License-Identifier: MIT
// The files role: config.ini through the profile functions, the program's
// folder, the capture folder and the files written there, and the local
// time their names carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/os_types.h"

namespace morrowlin {

enum class NewFileOutcome {
  Written,
  NameTaken,  // a file (or folder) of that name exists: nothing was written
  Failed,
};

class Files {
 public:
  virtual ~Files() = default;

  // What GetPrivateProfileStringA leaves in a buffer of `bufferLength` bytes,
  // up to its first NUL: the value, or `defaultValue` when the key or the
  // file is missing, cut to bufferLength - 1 bytes.
  virtual std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                               const std::string& defaultValue,
                                               std::uint32_t bufferLength,
                                               const std::string& file) = 0;
  virtual bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& file) = 0;

  // The directory of the executable, without a trailing backslash.
  virtual std::string ApplicationDirectory() = 0;
  virtual LocalTime Now() = 0;
  // Makes one directory level; false when it exists already or cannot be made.
  virtual bool MakeDirectory(const std::string& path) = 0;
  virtual bool PathExists(const std::string& path) = 0;
  // True only for an existing folder (not a file of that name).
  virtual bool IsFolder(const std::string& path) = 0;
  // Writes the whole file or nothing: on any failure no file of that name is
  // left changed or half-written. Replaces an existing file. The temporary
  // file it writes first is one it made itself under a name no other file
  // had, and only that one is ever removed.
  virtual bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
  // The same for a file whose bytes lie in several places (headers built
  // apart from the pixels of a bitmap the system owns): the parts are written
  // one after the other, never joined into one buffer first.
  virtual bool WriteWholeFileInParts(const std::string& path,
                                     std::span<const std::span<const std::uint8_t>> parts) = 0;
  // Writes the parts beside `path` as WriteWholeFileInParts does, then gives
  // them the name only when no file of that name exists (the name is taken
  // exclusively, in one step, never replacing anything): nobody sees half a
  // file under the name, and a failure leaves nothing.
  virtual NewFileOutcome WriteNewFileInParts(
      const std::string& path, std::span<const std::span<const std::uint8_t>> parts) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  // The bytes of a file (the recent list beside config.ini, a picture to
  // pin); nothing when it is missing, unreadable or longer than `maxBytes`.
  virtual std::optional<std::string> ReadWholeFile(const std::string& path,
                                                   std::size_t maxBytes) = 0;
  // At most the first `count` bytes of a file, to tell its kind without
  // reading all of it; nothing when it is missing, a folder or unreadable.
  virtual std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count) = 0;

  // What the file system knows the folder `path` by, whatever the spelling
  // that reaches it (another drive letter for the same place, a share's name,
  // a short name): its volume and its index there, as text. Nothing when the
  // folder cannot be opened.
  virtual std::optional<std::string> FolderIdentity(const std::string& path) = 0;

  // How many bytes the UTF-8 `text` takes in the system code page, or
  // nothing when a character of it has no exact form there (a best-fit
  // replacement or a default character would name another folder).
  virtual std::optional<std::size_t> SystemCodePageLength(const std::string& text) = 0;
  // `bytes` read as text in the system code page (GBK on a Simplified
  // Chinese system), in UTF-8; nothing when they are no text there.
  virtual std::optional<std::string> FromSystemCodePage(const std::string& bytes) = 0;
};

}  // namespace morrowlin
