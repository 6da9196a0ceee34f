// SPDX-License-Identifier: MIT
// The recording system on Windows: a growing file made with CREATE_NEW
// under a temporary name beside its target, moves with MoveFileEx, the
// pointer read with GetCursorInfo and drawn twice to learn its alpha, and a
// file on the clipboard as CF_HDROP.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/diagnostics.h"
#include "platform/recording_system.h"

namespace morrowlin::win32 {

class Win32RecordingSystem : public virtual RecordingSystem, public virtual Diagnostics {
 public:
  std::unique_ptr<GrowingFile> CreateGrowingFileBeside(const std::string& target) override;
  NewFileOutcome MoveClosedFile(const std::string& from, const std::string& to,
                                bool replace) override;
  std::optional<PointerPicture> CurrentPointer() override;
  bool PutFileOnClipboard(WindowHandle owner, const std::string& file) override;

 private:
  std::uint32_t nextTemporary_ = 0;
};

}  // namespace morrowlin::win32
