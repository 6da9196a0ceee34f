// SPDX-License-Identifier: MIT
#include "capture/record/recording_session.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "capture/grab/capture_region.h"
#include "capture/record/pointer_drawing.h"
#include "core/gif_blocks.h"

namespace morrowlin {

namespace {

constexpr std::size_t kBytesPerPixel = 3;
// The name the temporary file is made beside: only its folder counts.
constexpr const char* kTemporaryFor = "\\recording.gif";
constexpr const char* kLogAs = "record: ";

}  // namespace

std::unique_ptr<RecordingSession> RecordingSession::Start(
    RecordingRoles roles, const PixelRect& region, const std::string& folder,
    const RecordingOptions& options, std::int64_t nowMs, RecordingFailure& failure) {
  Diagnostics& log = roles.Get<Diagnostics>();
  failure = RecordingFailure::None;
  // A rectangle outside the GIF's side limits is reported as NoMemory, the same failure as having
  // no room for its frames.
  if (region.w < 1 || region.h < 1 || region.w > kGifLargestSide || region.h > kGifLargestSide) {
    log.Log(std::string(kLogAs) + "a GIF cannot hold " + std::to_string(region.w) + "x" +
            std::to_string(region.h) + " pixels");
    failure = RecordingFailure::NoMemory;
    return nullptr;
  }
  std::unique_ptr<GrowingFile> file =
      roles.Get<RecordingSystem>().CreateGrowingFileBeside(folder + kTemporaryFor);
  if (!file) {
    log.Log(std::string(kLogAs) + "no temporary file could be made in " + folder);
    failure = RecordingFailure::NoFile;
    return nullptr;
  }
  // The path is read before the file moves into the encoder, since after the move the pointer is
  // null.
  const std::string path = file->Path();
  std::unique_ptr<RecordingEncoder> encoder;
  // The constructor can throw bad_alloc (room for the writer's frames) or system_error (starting
  // the thread). No session owns the temporary file yet, so it is removed here.
  try {
    encoder = std::make_unique<RecordingEncoder>(std::move(file), region.w, region.h,
                                                 options.queuedFramesMost);
  } catch (const std::bad_alloc&) {
    failure = RecordingFailure::NoMemory;
  } catch (const std::system_error&) {
    failure = RecordingFailure::NoMemory;  // no thread could be started
  }
  if (!encoder) {
    log.Log(std::string(kLogAs) + "the writer of " + path + " could not be started");
    if (!roles.Get<Files>().RemoveFile(path)) {
      log.Log(std::string(kLogAs) + "the temporary file " + path + " could not be removed");
    }
    return nullptr;
  }
  // Monitors are read once, at the start; every grab uses that same list.
  std::unique_ptr<RecordingSession> session(new RecordingSession(
      roles, region, options, nowMs, roles.Get<Screen>().Monitors(), std::move(encoder), path));
  // The first frame is taken at time 0. On failure the session is dropped here, and its destructor
  // cancels it, removing the temporary file.
  if (!session->TakeFrame(0)) {
    failure = session->failure_;
    return nullptr;  // the session removes its file as it goes
  }
  return session;
}

// At 10 frames a second and a thousand milliseconds a second, the interval is 100 ms. nextDueMs_
// starts one interval in because Start takes the frame at 0.
RecordingSession::RecordingSession(RecordingRoles roles, const PixelRect& region,
                                   const RecordingOptions& options, std::int64_t startMs,
                                   std::vector<MonitorInfo> monitors,
                                   std::unique_ptr<RecordingEncoder> encoder, std::string file)
    : roles_(roles),
      region_(region),
      options_(options),
      intervalMs_(kRecordingMsPerSecond / ClampFramesPerSecond(options.framesPerSecond)),
      startMs_(startMs),
      nextDueMs_(intervalMs_),
      monitors_(std::move(monitors)),
      encoder_(std::move(encoder)),
      file_(std::move(file)) {
  // Raising the cap to at least one interval keeps clamp's bounds ordered in ElapsedMs and Tick,
  // even when the cap given is zero or negative.
  options_.longestMs = std::max<std::int64_t>(options_.longestMs, intervalMs_);
}

RecordingSession::~RecordingSession() { Cancel(); }

std::int64_t RecordingSession::ElapsedMs(std::int64_t nowMs) const {
  // Once the recording stopped by itself, its time is frozen where it stopped, so Stop ends the
  // file there rather than at a later nowMs.
  if (stoppedAtMs_ >= 0) return stoppedAtMs_;
  return std::clamp<std::int64_t>(nowMs - startMs_, 0, options_.longestMs);
}

bool RecordingSession::TakeFrame(std::int64_t atMs) {
  std::optional<ScreenGrab> grab = ScreenGrab::Take(roles_.Get<Screen>(), region_, monitors_);
  if (!grab) {
    roles_.Get<Diagnostics>().Log(std::string(kLogAs) + "the screen could not be read");
    StopWith(RecordingState::Failed, RecordingFailure::ScreenUnread);
    return false;
  }
  // The grab's rows are bottom-up and padded to four bytes; the writer and
  // the pointer take them top-down and tight.
  const BitmapRows rows = grab->Rows();
  std::vector<std::uint8_t> frame;
  try {
    frame = encoder_->FreeBuffer();
  } catch (const std::bad_alloc&) {
    roles_.Get<Diagnostics>().Log(std::string(kLogAs) + "no room for another frame");
    StopWith(RecordingState::Failed, RecordingFailure::NoMemory);
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(region_.w) * kBytesPerPixel;
  // Each row copies only width * 3 bytes, which drops the grab's padding.
  for (std::int32_t y = 0; y < region_.h; ++y) {
    std::memcpy(frame.data() + static_cast<std::size_t>(y) * rowBytes, rows.TopDownRow(y),
                rowBytes);
  }
  if (options_.drawPointer) {
    if (const std::optional<PointerPicture> pointer =
            roles_.Get<RecordingSystem>().CurrentPointer()) {
      DrawPointerOver(frame.data(), rowBytes, region_, *pointer);
    }
  }
  ++framesTaken_;
  // Push's result is not checked: a frame left out is counted by the encoder and comes back in
  // framesLeftOut.
  encoder_->Push(std::move(frame), atMs);
  return true;
}

void RecordingSession::StopWith(RecordingState state, RecordingFailure failure) {
  state_ = state;
  failure_ = failure;
}

RecordingState RecordingSession::Tick(std::int64_t nowMs) {
  if (state_ != RecordingState::Recording) return state_;
  // A writer failure is checked before the caps, so it wins over them.
  if (encoder_->Failed()) {
    const bool noRoom = encoder_->Error() == GifWriterError::NoMemory;
    roles_.Get<Diagnostics>().Log(std::string(kLogAs) + file_ +
                                  (noRoom ? ": no room for the frames" : " could not be written"));
    StopWith(RecordingState::Failed,
             noRoom ? RecordingFailure::NoMemory : RecordingFailure::NotWritten);
    return state_;
  }
  const std::int64_t elapsed = nowMs - startMs_;
  if (encoder_->BytesWritten() >= options_.largestBytes) {
    stoppedAtMs_ = std::clamp<std::int64_t>(elapsed, 0, options_.longestMs);
    StopWith(RecordingState::AtSizeCap, RecordingFailure::None);
    return state_;
  }
  if (elapsed >= options_.longestMs) {
    stoppedAtMs_ = options_.longestMs;
    StopWith(RecordingState::AtTimeCap, RecordingFailure::None);
    return state_;
  }
  // Interval 100, next due 300, timer late at 520: a frame is taken at 520, next becomes 400,
  // which is not after 520, so it becomes 620.
  if (elapsed < nextDueMs_) return state_;
  if (!TakeFrame(elapsed)) return state_;
  // A late timer does not bunch the frames after it: the next is due a
  // whole interval after this one at the earliest.
  nextDueMs_ += intervalMs_;
  if (nextDueMs_ <= elapsed) nextDueMs_ = elapsed + intervalMs_;
  return state_;
}

RecordingEnd RecordingSession::Stop(std::int64_t nowMs) {
  RecordingEnd end;
  // A second Stop, or a Stop after Cancel, gives no file and NotWritten.
  if (ended_) {
    end.failure = RecordingFailure::NotWritten;
    return end;
  }
  ended_ = true;
  const std::int64_t endMs = ElapsedMs(nowMs);
  const RecordingEncoderEnd written = encoder_->Finish(endMs);
  // An earlier failure is kept; a writer that ran out of room is otherwise reported as NoMemory.
  if (failure_ == RecordingFailure::None && written.error == GifWriterError::NoMemory) {
    failure_ = RecordingFailure::NoMemory;
  }
  if (failure_ != RecordingFailure::None || !written.Sound()) {
    if (failure_ == RecordingFailure::None) {
      roles_.Get<Diagnostics>().Log(std::string(kLogAs) + file_ + " could not be finished");
    }
    end.failure = failure_ != RecordingFailure::None ? failure_ : RecordingFailure::NotWritten;
    // The encoder goes first, so its thread has ended and the file is closed before it is removed.
    encoder_.reset();
    RemoveFile();
    return end;
  }
  encoder_.reset();
  RecordingFacts facts{endMs, written.bytes, framesTaken_, written.framesLeftOut};
  // Exchanging file_ leaves it empty, so from here on only the RecordedFile removes or moves the
  // file.
  end.file.emplace(roles_, std::exchange(file_, {}), facts);
  return end;
}

void RecordingSession::Cancel() {
  if (ended_) return;
  ended_ = true;
  // Order matters: the file must be closed before RemoveFile tries to delete it.
  encoder_.reset();  // the thread stops and the file is closed
  RemoveFile();
}

void RecordingSession::RemoveFile() {
  if (file_.empty()) return;
  if (!roles_.Get<Files>().RemoveFile(file_)) {
    roles_.Get<Diagnostics>().Log(std::string(kLogAs) + "the temporary file " + file_ +
                                  " could not be removed");
  }
  // file_ is cleared even when removal failed, so no second attempt is made.
  file_.clear();
}

}  // namespace morrowlin
