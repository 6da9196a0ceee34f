// SPDX-License-Identifier: MIT
// A recording as the program runs it: started on the rectangle the overlay
// handed over, ticked by the bar's timer, stopped by 停止, Esc or the first
// hotkey (or by itself at a cap), then saved through the save dialog,
// copied into the capture folder and onto the clipboard as a file, or
// dropped; every failure is told.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "capture/record/recorded_file.h"
#include "capture/record/recording_session.h"
#include "core/program_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/recording_system.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "platform/tray.h"
#include "shell/recording_view.h"

namespace morrowlin {

using RecordingPresenterRoles = Roles<Screen, Files, RecordingSystem, Dialogs, Tray, Diagnostics>;

enum class RecordingPhase { Idle, Recording, Finished };

// What the bar shows once a recording stopped: "00:12.4，356 KB".
std::string RecordingFactsText(const RecordingFacts& facts);
// The time while it records: "录制中 00:07".
std::string RecordingElapsedText(std::int64_t elapsedMs);

class RecordingPresenter {
 public:
  RecordingPresenter(const ProgramState& state, RecordingPresenterRoles roles, RecordingView& view);
  RecordingPresenter(const RecordingPresenter&) = delete;
  RecordingPresenter& operator=(const RecordingPresenter&) = delete;

  // Starts recording `region` with the settings' rate, pointer and cap;
  // false (told, the view closed) when it cannot.
  bool Start(const PixelRect& region, std::int64_t nowMs);
  // Milliseconds between the timer's ticks while it records.
  std::int64_t FrameIntervalMs() const;
  void Tick(std::int64_t nowMs);
  void Stop(std::int64_t nowMs);

  // Once stopped: through the save dialog (a cancelled dialog or a failed
  // move keeps the recording for another choice), into the capture folder
  // and onto the clipboard, or nowhere.
  void Save();
  void Copy();
  void Discard();
  // The program is leaving: a recording still being taken is stopped, and
  // what was recorded is kept in the capture folder under a time-stamped
  // name, as 复制 places it, rather than lost unasked; the log says where.
  void KeepForExit(std::int64_t nowMs);

  RecordingPhase Phase() const;

 private:
  void Finish(std::int64_t nowMs, const char* note);
  void Fail(RecordingFailure failure);
  void Tell(const std::string& text);
  // Moves the finished file into the capture folder under the time-stamped
  // name (the first free one); false when the folder cannot be used or the
  // move failed. `placed` is the name taken, or the last tried.
  bool PlaceInCaptureFolder(std::string& placed);

  const ProgramState& state_;
  RecordingPresenterRoles roles_;
  RecordingView& view_;
  std::unique_ptr<RecordingSession> session_;
  std::optional<RecordedFile> file_;
};

}  // namespace morrowlin
