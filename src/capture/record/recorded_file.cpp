// SPDX-License-Identifier: MIT
#include "capture/record/recorded_file.h"

#include <utility>

namespace morrowlin {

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
