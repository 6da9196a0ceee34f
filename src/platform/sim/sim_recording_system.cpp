// SPDX-License-Identifier: MIT
#include "platform/sim/sim_recording_system.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/temporary_name.h"
#include "platform/sim/sim_files.h"

namespace morrowlin::sim {

namespace fs = std::filesystem;

// Simulates the recording system's file side on real host files. CreateGrowingFileBeside makes a
// new file under a fresh temporary name and hands out a SimGrowingFile. That file's Append draws
// its byte budget from the owning system through Take, and its Close gives back one from the
// open-file count. The system's mutex guards that budget and count. A closed file is then renamed
// by MoveClosedFile, either over an existing name or only into a free one, and switches on the
// system make creation, moves and clipboard puts fail.
class SimRecordingSystem::SimGrowingFile : public GrowingFile {
 public:
  SimGrowingFile(SimRecordingSystem& system, std::string path, std::FILE* file)
      : system_(system), path_(std::move(path)), file_(file) {}
  SimGrowingFile(const SimGrowingFile&) = delete;
  SimGrowingFile& operator=(const SimGrowingFile&) = delete;
  ~SimGrowingFile() override { Close(); }

  const std::string& Path() const override { return path_; }
  bool Append(std::span<const std::uint8_t> bytes) override {
    if (file_ == nullptr) return false;
    // Take caps the write at what the simulated disk has left: with 10 bytes left and 16 offered,
    // 10 are written and the call returns false, and every later append writes nothing.
    const std::size_t taken = system_.Take(bytes.size());
    const std::size_t written = std::fwrite(bytes.data(), 1, taken, file_);
    return written == bytes.size();
  }
  bool Close() override {
    // A second Close, such as the destructor's after an explicit Close, returns false and leaves
    // the count alone, so the count drops once per file.
    if (file_ == nullptr) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    const std::lock_guard lock(system_.mutex_);
    --system_.openFiles_;
    return closed;
  }

 private:
  SimRecordingSystem& system_;
  std::string path_;
  std::FILE* file_;
};

int SimRecordingSystem::OpenGrowingFiles() const {
  const std::lock_guard lock(mutex_);
  return openFiles_;
}

std::size_t SimRecordingSystem::Take(std::size_t wanted) {
  const std::lock_guard lock(mutex_);
  // With no limit set, every byte is taken and nothing is counted down.
  if (!bytesLeft_) return wanted;
  const std::size_t taken = wanted < *bytesLeft_ ? wanted : static_cast<std::size_t>(*bytesLeft_);
  *bytesLeft_ -= taken;
  return taken;
}

std::unique_ptr<GrowingFile> SimRecordingSystem::CreateGrowingFileBeside(
    const std::string& target) {
  if (refuseNew_) return nullptr;
  // Each attempt uses the next counter value, so a name left by an earlier file is skipped; only a
  // name clash retries, and any other open error gives up at once.
  for (std::uint32_t attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string name = TemporaryNameFor(target, SimFiles::kProcessId, nextTemporary_++);
    // "x" makes the file only when no file has the name, as CREATE_NEW.
    std::FILE* file = std::fopen(SimFiles::HostPath(name).c_str(), "wbx");
    if (file != nullptr) {
      const std::lock_guard lock(mutex_);
      ++openFiles_;
      return std::make_unique<SimGrowingFile>(*this, name, file);
    }
    if (errno != EEXIST) break;
  }
  return nullptr;
}

NewFileOutcome SimRecordingSystem::MoveClosedFile(const std::string& from, const std::string& to,
                                                  bool replace) {
  if (failMoves_) return NewFileOutcome::Failed;
  const fs::path source = SimFiles::HostPath(from);
  const fs::path target = SimFiles::HostPath(to);
  std::error_code error;
  if (replace) {
    // rename replaces a file already at the target name.
    fs::rename(source, target, error);
    return error ? NewFileOutcome::Failed : NewFileOutcome::Written;
  }
  // A link fails when the name exists: the name is taken in one step.
  errno = 0;
  if (::link(source.c_str(), target.c_str()) != 0) {
    return errno == EEXIST ? NewFileOutcome::NameTaken : NewFileOutcome::Failed;
  }
  // The link already holds the data under the new name; a failure to remove the old name is
  // ignored and the move still counts as written.
  fs::remove(source, error);
  return NewFileOutcome::Written;
}

bool SimRecordingSystem::PutFileOnClipboard(WindowHandle, const std::string& file) {
  // The owner window is not used; only the held switch decides.
  if (clipboardHeld_) return false;
  clipboardFile_ = file;
  return true;
}

}  // namespace morrowlin::sim
