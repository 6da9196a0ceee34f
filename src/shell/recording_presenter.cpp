// SPDX-License-Identifier: MIT
#include "shell/recording_presenter.h"

#include <cstdio>
#include <utility>

#include "capture/direct/direct_capture.h"
#include "capture/picture/picture_output.h"
#include "core/ui_texts.h"
#include "platform/os_types.h"
#include "shell/notices.h"

namespace morrowlin {

namespace {

// Prefix of this file's log lines, also handed to RemakeCaptureFolder and ChooseSaveFile.
constexpr const char* kLogAs = "record";
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMsPerTenth = 100;
constexpr std::uint64_t kTenths = 10;
constexpr std::uint64_t kBytesPerKilobyte = 1024;
constexpr std::uint64_t kBytesPerMegabyte = kBytesPerKilobyte * kBytesPerKilobyte;
constexpr std::size_t kTextRoom = 32;

// None and NotWritten both fall through to the not-written text, as does any value the switch does
// not name.
const char* FailureText(RecordingFailure failure) {
  switch (failure) {
    case RecordingFailure::NoFile:
      return kRecordingNoFileText;
    case RecordingFailure::NoMemory:
      return kRecordingNoMemoryText;
    case RecordingFailure::ScreenUnread:
      return kRecordingScreenUnreadText;
    case RecordingFailure::None:
    case RecordingFailure::NotWritten:
      break;
  }
  return kRecordingNotWrittenText;
}

}  // namespace

std::string RecordingFactsText(const RecordingFacts& facts) {
  // Rounded to the nearest tenth before splitting: with a second of 1000 ms, 61,250 ms gives 613
  // tenths, 61 s, "01:01.3"; 59,960 ms gives 600 tenths, "01:00.0", never "00:59.10".
  const std::int64_t tenths = (facts.durationMs + kMsPerTenth / 2) / kMsPerTenth;
  const std::int64_t tenthsPerSecond = kRecordingMsPerSecond / kMsPerTenth;
  const std::int64_t seconds = tenths / tenthsPerSecond;
  char text[kTextRoom];
  std::snprintf(text, sizeof text, "%02lld:%02lld.%lld",
                static_cast<long long>(seconds / kSecondsPerMinute),
                static_cast<long long>(seconds % kSecondsPerMinute),
                static_cast<long long>(tenths % tenthsPerSecond));
  std::string written = text;
  written += kRecordingFactsSeparator;
  if (facts.bytes < kBytesPerMegabyte) {
    // Rounded up: a file of a few bytes is not "0 KB".
    written += std::to_string((facts.bytes + kBytesPerKilobyte - 1) / kBytesPerKilobyte) + " KB";
  } else {
    // Rounded to the nearest tenth of a MB: 3,000,000 bytes gives (30,000,000 + 524,288) /
    // 1,048,576 = 29 tenths, "2.9 MB".
    const std::uint64_t tenths =
        (facts.bytes * kTenths + kBytesPerMegabyte / 2) / kBytesPerMegabyte;
    written += std::to_string(tenths / kTenths) + "." + std::to_string(tenths % kTenths) + " MB";
  }
  return written;
}

// Whole seconds, cut and not rounded, so 59,999 ms still reads 00:59.
std::string RecordingElapsedText(std::int64_t elapsedMs) {
  const std::int64_t seconds = elapsedMs / kRecordingMsPerSecond;
  char text[kTextRoom];
  std::snprintf(text, sizeof text, "%02lld:%02lld",
                static_cast<long long>(seconds / kSecondsPerMinute),
                static_cast<long long>(seconds % kSecondsPerMinute));
  return std::string(kRecordingElapsedStart) + text;
}

RecordingPresenter::RecordingPresenter(const ProgramState& state, RecordingPresenterRoles roles,
                                       RecordingView& view)
    : state_(state), roles_(roles), view_(view) {}

// The phase is read from what is held: a live session is Recording, a finished file without one is
// Finished, neither is Idle.
RecordingPhase RecordingPresenter::Phase() const {
  if (session_) return RecordingPhase::Recording;
  if (file_) return RecordingPhase::Finished;
  return RecordingPhase::Idle;
}

bool RecordingPresenter::Start(const PixelRect& region, std::int64_t nowMs) {
  // Only from Idle: a recording still running, or a finished one not yet saved, copied or
  // discarded, refuses a new start.
  if (Phase() != RecordingPhase::Idle) return false;
  RecordingOptions options;
  options.framesPerSecond = ClampFramesPerSecond(state_.Recording.FramesPerSecond);
  options.drawPointer = state_.Recording.DrawPointer;
  // The clamped seconds are widened to 64 bits before the multiply.
  options.longestMs =
      std::int64_t{ClampLongestSeconds(state_.Recording.LongestSeconds)} * kRecordingMsPerSecond;
  RecordingFailure failure = RecordingFailure::None;
  // Its temporary file is written there from the first frame on. A folder
  // text that cannot be used names no folder to make.
  if (state_.Folders.CaptureDirProblem.empty()) {
    // Its outcome is not checked here; RecordingSession::Start reports its own failure through
    // `failure`.
    RemakeCaptureFolder(state_.Folders.CaptureDir, roles_, kLogAs);
  }
  session_ =
      RecordingSession::Start(roles_, region, state_.Folders.CaptureDir, options, nowMs, failure);
  if (!session_) {
    Fail(failure);
    return false;
  }
  // The elapsed time shows 0 at once, before the first tick.
  view_.ShowElapsed(0);
  return true;
}

// Without a session, the interval of the default frame rate.
std::int64_t RecordingPresenter::FrameIntervalMs() const {
  return session_ ? session_->FrameIntervalMs()
                  : kRecordingMsPerSecond / kRecordingFramesPerSecondDefault;
}

void RecordingPresenter::Tick(std::int64_t nowMs) {
  if (!session_) return;
  // Either cap ends the recording with its note under the facts; a failed tick finishes with no
  // note, and Finish turns a missing file into Fail.
  switch (session_->Tick(nowMs)) {
    case RecordingState::Recording:
      view_.ShowElapsed(session_->ElapsedMs(nowMs));
      return;
    case RecordingState::AtTimeCap:
      Finish(nowMs, kRecordingTimeCapText);
      return;
    case RecordingState::AtSizeCap:
      Finish(nowMs, kRecordingSizeCapText);
      return;
    case RecordingState::Failed:
      Finish(nowMs, nullptr);
      return;
  }
}

void RecordingPresenter::Stop(std::int64_t nowMs) {
  if (session_) Finish(nowMs, nullptr);
}

void RecordingPresenter::Finish(std::int64_t nowMs, const char* note) {
  // The session is dropped right after Stop, so Phase moves to Finished, or to Idle through Fail
  // when no file came.
  RecordingEnd end = session_->Stop(nowMs);
  session_.reset();
  if (!end.file) {
    Fail(end.failure);
    return;
  }
  file_.emplace(std::move(*end.file));
  std::string facts = RecordingFactsText(file_->Facts());
  if (note) facts += std::string("\n") + note;
  view_.ShowFinished(facts);
}

// Told before Close, while the view's window can still own the message box; dropping any file
// leaves the presenter Idle.
void RecordingPresenter::Fail(RecordingFailure failure) {
  Tell(FailureText(failure));
  file_.reset();
  view_.Close();
}

void RecordingPresenter::Tell(const std::string& text) {
  ShowMessage(roles_, view_.Window(), text, kPromptTitle, os::MbOk | os::MbIconWarning);
}

void RecordingPresenter::Save() {
  if (!file_) return;
  const SaveChoice choice = ChooseSaveFile(roles_, view_.Window(), kLogAs, kGifSaveFilter);
  if (!choice.file) {
    // Any other result, such as a cancelled dialog, is not told.
    if (choice.ended.result == PictureSaveResult::NameTooLong) Tell(kFileNameTooLongText);
    if (choice.ended.result == PictureSaveResult::NotSaved) Tell(kFileNotSavedText);
    return;  // the recording waits for another choice
  }
  // A failed move keeps file_, so the user can choose again.
  if (file_->MoveTo(*choice.file, true) != NewFileOutcome::Written) {
    Tell(kFileNotSavedText);
    return;
  }
  ShowNotice(state_.Tray, roles_, BalloonIcon::Info, kRecordingSavedTitle, *choice.file);
  file_.reset();
  view_.Close();
}

// File_ must be set. An unusable folder text refuses at once; otherwise the file takes a timestamp
// name inside the capture folder.
bool RecordingPresenter::PlaceInCaptureFolder(std::string& placed) {
  return state_.Folders.CaptureDirProblem.empty() &&
         file_->MoveIntoFolder(state_.Folders.CaptureDir, TimestampText(roles_.Get<Files>().Now()),
                               placed) == NewFileOutcome::Written;
}

void RecordingPresenter::Copy() {
  if (!file_) return;
  std::string placed;
  if (!PlaceInCaptureFolder(placed)) {
    roles_.Get<Diagnostics>().Log(std::string(kLogAs) + ": could not move the recording to " +
                                  placed);
    Tell(kRecordingNotKeptText);
    return;
  }
  // Once moved, the recording lives in the capture folder, so it is dropped whether or not the
  // clipboard takes it.
  file_.reset();
  if (!roles_.Get<RecordingSystem>().PutFileOnClipboard(state_.Windows.MainWindow, placed)) {
    // The file stays in the folder; only the clipboard was held.
    Tell(kClipboardHeldText);
  } else {
    ShowNotice(state_.Tray, roles_, BalloonIcon::Info, kRecordingCopiedTitle, placed);
  }
  view_.Close();
}

// At exit nothing is asked or shown: a running session is stopped, any file is moved into the
// capture folder, and the outcome goes only to the log.
void RecordingPresenter::KeepForExit(std::int64_t nowMs) {
  if (session_) {
    RecordingEnd end = session_->Stop(nowMs);
    session_.reset();
    if (end.file) file_.emplace(std::move(*end.file));
  }
  if (file_) {
    std::string placed;
    const bool kept = PlaceInCaptureFolder(placed);
    roles_.Get<Diagnostics>().Log(
        std::string(kLogAs) + (kept ? ": kept at exit as " : ": could not be kept at exit as ") +
        placed);
    file_.reset();
  }
  view_.Close();
}

// A running session is cancelled rather than stopped, and any finished file is dropped, leaving
// the presenter Idle.
void RecordingPresenter::Discard() {
  if (session_) {
    session_->Cancel();
    session_.reset();
  }
  file_.reset();
  view_.Close();
}

}  // namespace morrowlin
