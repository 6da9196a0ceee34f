// SPDX-License-Identifier: MIT
#include "platform/sim/sim_text_recognition.h"

#include <utility>

namespace morrowlin::sim {

// Simulates a text recogniser whose answers tests set under one mutex while Recognise may run on
// another thread. Recognise records the picture size and languages first, then waits on the
// condition variable while Hold is in effect. It answers only after Release clears the flag and
// wakes it. A failure set by FailWith wins over a faulty picture, which wins over the set lines.
void SimTextRecognition::SetLines(std::vector<RecognisedLine> lines) {
  const std::lock_guard lock(mutex_);
  lines_ = std::move(lines);
}

void SimTextRecognition::FailWith(RecognitionFailure failure, std::string missing) {
  const std::lock_guard lock(mutex_);
  failure_ = failure;
  missing_ = std::move(missing);
}

void SimTextRecognition::Hold() {
  const std::lock_guard lock(mutex_);
  held_ = true;
}

void SimTextRecognition::Release() {
  {
    const std::lock_guard lock(mutex_);
    held_ = false;
  }
  // Notifying after the lock is dropped lets a woken caller take the mutex at once.
  released_.notify_all();
}

std::vector<PixelSize> SimTextRecognition::PicturesSeen() const {
  const std::lock_guard lock(mutex_);
  return pictures_;
}

std::vector<std::string> SimTextRecognition::LanguagesSeen() const {
  const std::lock_guard lock(mutex_);
  return languages_;
}

RecognitionResult SimTextRecognition::Recognise(const TextPictureLayout& picture,
                                                std::string_view languages) {
  std::unique_lock lock(mutex_);
  pictures_.push_back({picture.width, picture.height});
  languages_.emplace_back(languages);
  // Waiting drops the mutex, so the test can read what was seen and change lines or failure before
  // releasing; the answer uses the values current at release.
  released_.wait(lock, [this] { return !held_; });
  RecognitionResult result;
  if (failure_ != RecognitionFailure::kNone) {
    result.failure = failure_;
    result.missing = missing_;
    result.detail = "the simulated engine was told to fail";
    return result;
  }
  if (!TextPictureFault(picture).empty()) {
    result.failure = RecognitionFailure::kFailed;
    result.detail = std::string(TextPictureFault(picture));
    return result;
  }
  result.lines = lines_;
  return result;
}

}  // namespace morrowlin::sim
