// SPDX-License-Identifier: MIT
// A recording of a desktop rectangle: a frame taken through the grab role
// whenever one is due, the pointer drawn in when asked, handed to the GIF
// writer's thread (capture/record/recording_encoder.h), which writes a
// temporary file of the program's own in the capture folder. The caller's
// timer calls Tick; the recording stops by itself at its time cap or its
// size cap, or when something failed, and Tick says so. Stop gives the
// finished file, Cancel (or dropping the session) leaves nothing behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/record/recorded_file.h"
#include "capture/record/recording_encoder.h"
#include "core/pixel_types.h"
#include "core/recording_limits.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/recording_system.h"
#include "platform/roles.h"
#include "platform/screen.h"

namespace morrowlin {

using RecordingRoles = Roles<Screen, Files, RecordingSystem, Diagnostics>;

struct RecordingOptions {
  int framesPerSecond = kRecordingFramesPerSecondDefault;  // clamped to the settings' range
  bool drawPointer = true;
  std::int64_t longestMs = std::int64_t{kRecordingLongestSecondsDefault} * kRecordingMsPerSecond;
  std::uint64_t largestBytes = kRecordingLargestBytes;
  // Frames that may wait for the writer before one is left out.
  std::size_t queuedFramesMost = kRecordingQueuedFramesMost;
};

enum class RecordingState {
  Recording,
  AtTimeCap,  // stopped by itself: the time cap is reached
  AtSizeCap,  // stopped by itself: the file reached the size cap
  Failed,     // stopped: a frame could not be taken or written
};

enum class RecordingFailure {
  None,
  NoFile,        // no temporary file could be made in the folder
  NoMemory,      // no room for the frames of a rectangle that large
  ScreenUnread,  // the screen could not be read
  NotWritten,    // the file could not be written (a full disk, a write refused)
};

// How a recording ended: the file, or why there is none.
struct RecordingEnd {
  std::optional<RecordedFile> file;
  RecordingFailure failure = RecordingFailure::None;
};

class RecordingSession {
 public:
  // Starts recording `region` (desktop coordinates) at `nowMs` with its
  // first frame; the temporary file goes into `folder`. Nothing, and
  // `failure` set, when it cannot start.
  static std::unique_ptr<RecordingSession> Start(RecordingRoles roles, const PixelRect& region,
                                                 const std::string& folder,
                                                 const RecordingOptions& options,
                                                 std::int64_t nowMs, RecordingFailure& failure);

  RecordingSession(const RecordingSession&) = delete;
  RecordingSession& operator=(const RecordingSession&) = delete;
  // Cancels a recording not stopped: its temporary file is removed.
  ~RecordingSession();

  // Milliseconds between frames, for the caller's timer.
  std::int64_t FrameIntervalMs() const { return intervalMs_; }
  const PixelRect& Region() const { return region_; }
  // Time recorded at `nowMs`, at most the time cap.
  std::int64_t ElapsedMs(std::int64_t nowMs) const;

  // Takes a frame when one is due at `nowMs`, and says whether the
  // recording goes on. Once it has stopped it takes nothing more.
  RecordingState Tick(std::int64_t nowMs);
  RecordingFailure Failure() const { return failure_; }

  // Ends the recording at `nowMs` (or where it stopped by itself) and
  // gives the finished file, or removes the temporary file and says why
  // there is none.
  RecordingEnd Stop(std::int64_t nowMs);
  // Ends it leaving nothing behind.
  void Cancel();

 private:
  RecordingSession(RecordingRoles roles, const PixelRect& region, const RecordingOptions& options,
                   std::int64_t startMs, std::vector<MonitorInfo> monitors,
                   std::unique_ptr<RecordingEncoder> encoder, std::string file);
  // Takes the frame shown at `atMs` since the start; false when the screen
  // could not be read.
  bool TakeFrame(std::int64_t atMs);
  void StopWith(RecordingState state, RecordingFailure failure);
  void RemoveFile();

  RecordingRoles roles_;
  PixelRect region_;
  RecordingOptions options_;
  std::int64_t intervalMs_;
  std::int64_t startMs_;
  std::int64_t nextDueMs_;         // since the start
  std::int64_t stoppedAtMs_ = -1;  // since the start, once it stopped by itself
  std::vector<MonitorInfo> monitors_;
  std::unique_ptr<RecordingEncoder> encoder_;
  std::string file_;
  RecordingState state_ = RecordingState::Recording;
  RecordingFailure failure_ = RecordingFailure::None;
  int framesTaken_ = 0;
  bool ended_ = false;
};

}  // namespace morrowlin
