// SPDX-License-Identifier: MIT
// The DLL's engine as the program sees it: two recognition engines, made
// together and kept, that read a picture's two bands at once on two threads
// (core/text_bands.h), with light text on dark turned dark on light first
// (core/text_polarity.h).
#pragma once

#include <memory>
#include <string>

#include "core/text_picture.h"
#include "textdll/recognition_result.h"
#include "textdll/text_engine.h"

namespace morrowlin::text {

class EnginePair {
 public:
  // Throws an EngineFailure as TextEngine does.
  EnginePair(const std::string& dataFolder, const std::string& languages);

  // The lines in reading order; throws an EngineFailure when an engine fails.
  std::unique_ptr<RecognitionResult> Recognise(GreyPicture picture);

 private:
  std::unique_ptr<TextEngine> upper_;
  std::unique_ptr<TextEngine> lower_;
};

}  // namespace morrowlin::text
