// SPDX-License-Identifier: MIT
// A finished recording: the GIF file under its temporary name until the user
// says where it goes. It is removed when the object goes without having been
// moved, so that a recording the user cancels (or that cannot be placed)
// leaves nothing behind.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/recording_system.h"
#include "platform/roles.h"

namespace morrowlin {

struct RecordingFacts {
  std::int64_t durationMs = 0;
  std::uint64_t bytes = 0;
  int framesTaken = 0;
  int framesLeftOut = 0;  // taken while the writer was behind
  friend bool operator==(const RecordingFacts&, const RecordingFacts&) = default;
};

using RecordedFileRoles = Roles<Files, RecordingSystem, Diagnostics>;

class RecordedFile {
 public:
  RecordedFile(RecordedFileRoles roles, std::string temporary, RecordingFacts facts)
      : roles_(roles), temporary_(std::move(temporary)), facts_(facts) {}
  RecordedFile(const RecordedFile&) = delete;
  RecordedFile& operator=(const RecordedFile&) = delete;
  RecordedFile(RecordedFile&& other) noexcept;
  RecordedFile& operator=(RecordedFile&&) = delete;
  ~RecordedFile() { Discard(); }

  // Empty once the file was moved or discarded.
  const std::string& TemporaryPath() const { return temporary_; }
  const RecordingFacts& Facts() const { return facts_; }

  // Moves the file to `to`, over a file of that name when `replace`. On
  // anything but Written the file stays where it was.
  NewFileOutcome MoveTo(const std::string& to, bool replace);
  // Moves the file into `folder` as "<name>.gif", or, when a file has that
  // name (another capture in the same second), the first free
  // "<name> (2).gif", "<name> (3).gif", ...; never over a file. `placed`
  // is the name taken, or the last tried.
  NewFileOutcome MoveIntoFolder(const std::string& folder, const std::string& name,
                                std::string& placed);
  // Removes the file, when there still is one.
  void Discard();

 private:
  RecordedFileRoles roles_;
  std::string temporary_;
  RecordingFacts facts_;
};

}  // namespace morrowlin
