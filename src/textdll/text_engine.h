// SPDX-License-Identifier: MIT
// One recognition engine: the languages loaded once, then any number of
// pictures read one after another. Engines share nothing: two may read at
// once on two threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_engine_abi.h"
#include "core/text_picture.h"

namespace tesseract {
class TessBaseAPI;
}

namespace morrowlin::text {

struct ReadWord {
  std::string text;
  MorrowlinTextBox box;
  float confidence = 0;
};

struct ReadLine {
  MorrowlinTextBox box;
  std::vector<ReadWord> words;
};

class TextEngine {
 public:
  // Loads `languages` from `dataFolder`; throws an EngineFailure that says
  // which file is missing or damaged, or what the engine refused.
  TextEngine(const std::string& dataFolder, const std::string& languages);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The lines in reading order of the `height` rows of `picture` from row
  // `top` on, their boxes in the whole picture's pixels; throws an
  // EngineFailure when the engine fails.
  std::vector<ReadLine> Read(const GreyPicture& picture, std::int32_t top, std::int32_t height);

 private:
  std::unique_ptr<tesseract::TessBaseAPI> api_;
};

}  // namespace morrowlin::text
