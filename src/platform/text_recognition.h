// SPDX-License-Identifier: MIT
// The text-recognition role: the text in a picture, read by an engine the
// program carries with it. Slow (up to a second for a screenful), so the
// program asks it on a worker thread; one engine serves one call at a time,
// and is made on the first call and kept for the rest of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/recognised_text.h"
#include "core/text_picture.h"

namespace morrowlin {

enum class RecognitionFailure {
  kNone,
  // The engine's DLL, or a language's data file, is not there; `missing`
  // names it as the user finds it beside the program.
  kMissing,
  // A language's data file is there but cannot be used; `missing` names it.
  kDamaged,
  // The engine refused the picture, or ran out of memory.
  kFailed,
};

struct RecognitionResult {
  RecognitionFailure failure = RecognitionFailure::kNone;
  // Lines in reading order; none when the picture holds no text.
  std::vector<RecognisedLine> lines;
  // The file missing or damaged: "MorrowlinText.dll", "tessdata\chi_sim.traineddata".
  std::string missing;
  // Why, for the log.
  std::string detail;
};

class TextRecognition {
 public:
  virtual ~TextRecognition() = default;

  // The text of `picture` in `languages` ("chi_sim+eng"); word boxes are in
  // the picture's pixels.
  virtual RecognitionResult Recognise(const TextPictureLayout& picture,
                                      std::string_view languages) = 0;
};

}  // namespace morrowlin
