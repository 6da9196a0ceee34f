// SPDX-License-Identifier: MIT
#include "capture/record/recorded_file.h"

#include <utility>

#include "capture/picture/picture_output.h"

namespace morrowlin {

namespace {

constexpr const char* kGifExtension = ".gif";

}  // namespace

RecordedFile::RecordedFile(RecordedFile&& other) noexcept
    : roles_(std::move(other.roles_)),
      temporary_(std::exchange(other.temporary_, {})),
      facts_(other.facts_) {}

NewFileOutcome RecordedFile::MoveTo(const std::string& to, bool replace) {
  if (temporary_.empty()) return NewFileOutcome::Failed;
  const NewFileOutcome moved =
      roles_.Get<RecordingSystem>().MoveClosedFile(temporary_, to, replace);
  if (moved == NewFileOutcome::Written) temporary_.clear();
  return moved;
}

NewFileOutcome RecordedFile::MoveIntoFolder(const std::string& folder, const std::string& name,
                                            std::string& placed) {
  const std::string stem = folder + "\\" + name;
  NewFileOutcome moved = NewFileOutcome::NameTaken;
  int copy = 1;
  // A name found free may be taken before the move: the move then refuses
  // it and the next is tried.
  for (int attempt = 0; attempt < kFolderNameAttempts && moved == NewFileOutcome::NameTaken;
       ++attempt) {
    do {
      placed = copy == 1 ? stem : stem + " (" + std::to_string(copy) + ")";
      placed += kGifExtension;
      ++copy;
    } while (roles_.Get<Files>().PathExists(placed));
    moved = MoveTo(placed, false);
  }
  return moved;
}

void RecordedFile::Discard() {
  if (temporary_.empty()) return;
  // The temporary name was made by the recording alone: no one else's file.
  if (!roles_.Get<Files>().RemoveFile(temporary_)) {
    roles_.Get<Diagnostics>().Log("record: the temporary file " + temporary_ +
                                  " could not be removed");
  }
  temporary_.clear();
}

}  // namespace morrowlin
