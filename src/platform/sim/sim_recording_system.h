// SPDX-License-Identifier: MIT
// The simulated recording system: growing files that are real files in the
// test's folder, with switches for a disk that fills after so many bytes, a
// folder where no file can be made and a move that fails; a pointer the test
// places; the file last put on the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_system.h"

namespace morrowlin::sim {

class SimRecordingSystem : public virtual RecordingSystem {
 public:
  // The disk takes `bytes` more bytes of growing files and refuses the rest
  // (nothing: no limit). Read on the encoder's thread, hence the lock.
  void FillDiskAfter(std::optional<std::uint64_t> bytes) {
    const std::lock_guard lock(mutex_);
    bytesLeft_ = bytes;
  }
  void RefuseNewGrowingFiles(bool refuse) { refuseNew_ = refuse; }
  void FailMoves(bool fail) { failMoves_ = fail; }
  void SetPointer(std::optional<PointerPicture> pointer) { pointer_ = std::move(pointer); }
  // The program path of the file on the clipboard, if the program put one.
  const std::optional<std::string>& ClipboardFile() const { return clipboardFile_; }
  void HoldClipboardFilesElsewhere(bool held) { clipboardHeld_ = held; }
  // Growing files made and not yet closed.
  int OpenGrowingFiles() const;

  std::unique_ptr<GrowingFile> CreateGrowingFileBeside(const std::string& target) override;
  NewFileOutcome MoveClosedFile(const std::string& from, const std::string& to,
                                bool replace) override;
  std::optional<PointerPicture> CurrentPointer() override { return pointer_; }
  bool PutFileOnClipboard(WindowHandle owner, const std::string& file) override;

 private:
  class SimGrowingFile;
  // How many of `wanted` bytes the disk takes now.
  std::size_t Take(std::size_t wanted);

  mutable std::mutex mutex_;
  std::optional<std::uint64_t> bytesLeft_;
  int openFiles_ = 0;
  std::uint32_t nextTemporary_ = 0;
  bool refuseNew_ = false;
  bool failMoves_ = false;
  bool clipboardHeld_ = false;
  std::optional<PointerPicture> pointer_;
  std::optional<std::string> clipboardFile_;
};

}  // namespace morrowlin::sim
