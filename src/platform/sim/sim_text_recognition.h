// SPDX-License-Identifier: MIT
// The simulated recogniser: it returns the lines a test gave it, keeps the
// size of every picture it was handed (so that a test sees the enlargement),
// fails as a switch says, and can hold its answer back until the test lets
// it go, as a slow engine would.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/pixel_types.h"
#include "platform/text_recognition.h"

namespace morrowlin::sim {

class SimTextRecognition : public TextRecognition {
 public:
  // The lines the next calls return.
  void SetLines(std::vector<RecognisedLine> lines);
  // Makes the calls fail as `failure` with `missing` named; kNone ends it.
  void FailWith(RecognitionFailure failure, std::string missing = {});
  // Calls wait for Release() before they answer.
  void Hold();
  void Release();

  // The sizes of the pictures handed in, and the languages asked for.
  std::vector<PixelSize> PicturesSeen() const;
  std::vector<std::string> LanguagesSeen() const;

  RecognitionResult Recognise(const TextPictureLayout& picture,
                              std::string_view languages) override;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::vector<RecognisedLine> lines_;
  RecognitionFailure failure_ = RecognitionFailure::kNone;
  std::string missing_;
  std::vector<PixelSize> pictures_;
  std::vector<std::string> languages_;
};

}  // namespace morrowlin::sim
