// SPDX-License-Identifier: MIT
// Real files: the profile functions, the program's folder, atomic writes.
// A write that fails is logged with the system's reason; the caller only
// hears that it failed.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <span>

#include "core/temporary_name.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class Win32Files : public virtual Files, public virtual Diagnostics {
 public:
  std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& defaultValue, std::uint32_t bufferLength,
                                       const std::string& file) override;

  bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& file) override;

  std::string ApplicationDirectory() override;

  LocalTime Now() override;

  bool MakeDirectory(const std::string& path) override;

  bool PathExists(const std::string& path) override;

  bool IsFolder(const std::string& path) override;

  bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) override;
  std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count) override;

  bool WriteWholeFileInParts(const std::string& path,
                             std::span<const std::span<const std::uint8_t>> parts) override;

  NewFileOutcome WriteNewFileInParts(const std::string& path,
                                     std::span<const std::span<const std::uint8_t>> parts) override;

  bool RemoveFile(const std::string& path) override;

  std::optional<std::string> FolderIdentity(const std::string& path) override;

  std::optional<std::size_t> SystemCodePageLength(const std::string& text) override;
  std::optional<std::string> FromSystemCodePage(const std::string& bytes) override;

 private:
  static bool WriteParts(HANDLE file, std::span<const std::span<const std::uint8_t>> parts);

  // A file made by this call alone (CREATE_NEW fails when the name exists),
  // under the first free temporary name beside `target`.
  FileHandle CreateTemporaryBeside(const std::string& target, std::wstring& name);

  // Writes the parts beside `path` and moves them to its name, over a file
  // of that name when `replace`, else only when none has it (NameTaken).
  NewFileOutcome WriteBesideAndMove(const std::string& path,
                                    std::span<const std::span<const std::uint8_t>> parts,
                                    bool replace);

  std::uint32_t nextTemporary_ = 0;
};

}  // namespace morrowlin::win32
