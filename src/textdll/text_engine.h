// SPDX-License-Identifier: MIT
// One recognition engine: the languages loaded once, then any number of
// pictures read one after another.
#pragma once

#include <memory>
#include <string>

#include "core/text_engine_abi.h"
#include "core/text_picture.h"
#include "textdll/recognition_result.h"

namespace tesseract {
class TessBaseAPI;
}

namespace morrowlin::text {

class TextEngine {
 public:
  // Loads `languages` from `dataFolder`; throws an EngineFailure that says
  // which file is missing or damaged, or what the engine refused.
  TextEngine(const std::string& dataFolder, const std::string& languages);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The lines in reading order; throws an EngineFailure when the engine
  // fails.
  std::unique_ptr<RecognitionResult> Recognise(const GreyPicture& picture);

 private:
  std::unique_ptr<tesseract::TessBaseAPI> api_;
};

}  // namespace morrowlin::text
