// SPDX-License-Identifier: MIT
// Simulated files: real files in a folder of the test's, read and written
// the way the system's profile and file functions do, with fault switches
// for a read-only folder and a full disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace morrowlin::sim {

class SimFiles : public virtual Files {
 public:
  // `root` is a folder of the test's; the application directory is made
  // inside it.
  explicit SimFiles(std::filesystem::path root);

  std::filesystem::path Root() const { return root_; }
  // Where a path the program built ("\" separators) lies on this machine.
  static std::filesystem::path HostPath(const std::string& programPath);
  std::string AppDir() const { return appDir_; }

  // Writes into this folder (and below) fail, as with a read-only folder.
  void MakeReadOnly(const std::string& programPath);
  // Undoes MakeReadOnly of this folder.
  void MakeWritable(const std::string& programPath);
  // Another program holds this file (program path) open without sharing:
  // it exists, but cannot be opened for reading.
  void Hold(const std::string& programPath) { held_.push_back(programPath); }
  // Writes of whole files fail halfway, as on a full disk.
  void FillDisk(bool full) { diskFull_ = full; }
  // Whole files and new files alike.
  int WholeFileWrites() const { return wholeFileWrites_; }
  // Another program makes a file of this name (program path) just before
  // the next new file is made, after the name was found free.
  void AppearBeforeNextNewFile(const std::string& programPath) {
    appearBeforeNewFile_.push_back(programPath);
  }
  // The process id the simulated program writes its temporary files under.
  static constexpr std::uint32_t kProcessId = 0x1d4c;
  void SetNow(LocalTime time) { now_ = time; }

  std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& defaultValue, std::uint32_t bufferLength,
                                       const std::string& file) override;
  bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& file) override;
  std::string ApplicationDirectory() override { return appDir_; }
  LocalTime Now() override { return now_; }
  bool MakeDirectory(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  bool IsFolder(const std::string& path) override;
  bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) override;
  std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count) override;
  bool WriteWholeFileInParts(const std::string& path,
                             std::span<const std::span<const std::uint8_t>> parts) override;
  // The sizes of the parts of the last whole file written (one part for a
  // file given as one buffer).
  const std::vector<std::size_t>& LastWriteParts() const { return lastWriteParts_; }
  NewFileOutcome WriteNewFileInParts(const std::string& path,
                                     std::span<const std::span<const std::uint8_t>> parts) override;
  bool RemoveFile(const std::string& path) override;
  // Code page 936 as far as the tests need it: ASCII in one byte, the CJK
  // ideographs, the CJK punctuation and the full-width forms in two, nothing
  // else (Hangul, emoji, ...) at all.
  std::optional<std::size_t> SystemCodePageLength(const std::string& text) override;
  // The simulated code page reads each byte beyond ASCII as the Latin-1
  // letter of that number, so that a test can tell text read in it from
  // text read as UTF-8.
  std::optional<std::string> FromSystemCodePage(const std::string& bytes) override;
  // The host's device and inode numbers of the folder.
  std::optional<std::string> FolderIdentity(const std::string& path) override;

 private:
  bool WritableHere(const std::string& programPath) const;

  std::filesystem::path root_;
  std::string appDir_;
  std::vector<std::string> readOnly_;
  std::vector<std::string> held_;
  bool diskFull_ = false;
  std::vector<std::string> appearBeforeNewFile_;
  int wholeFileWrites_ = 0;
  std::vector<std::size_t> lastWriteParts_;
  std::uint32_t nextTemporary_ = 0;
  LocalTime now_{2008, 4, 12, 15, 10, 58};
};

}  // namespace morrowlin::sim
