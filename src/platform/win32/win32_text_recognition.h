// SPDX-License-Identifier: MIT
// The recognition role on Windows: MorrowlinText.dll beside the program,
// its language data in tessdata\ beside it. Nothing is loaded until the
// first call; the engine made then serves every later call, one at a time,
// and is released with this object. A missing DLL or data file is named,
// and looked for again on the next call, so that putting it back needs no
// restart.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/text_recognition.h"
#include "platform/win32/text_engine_module.h"

namespace morrowlin::win32 {

class Win32TextRecognition : public TextRecognition {
 public:
  // `programFolder`: the folder the program runs from (UTF-8).
  explicit Win32TextRecognition(std::string programFolder);
  Win32TextRecognition(const Win32TextRecognition&) = delete;
  Win32TextRecognition& operator=(const Win32TextRecognition&) = delete;
  ~Win32TextRecognition() override;

  RecognitionResult Recognise(const TextPictureLayout& picture,
                              std::string_view languages) override;

 private:
  // Loads the DLL and makes the engine unless done; a failure on its way.
  RecognitionResult Start(std::string_view languages);

  std::string programFolder_;
  std::mutex mutex_;
  std::string languages_;
  // The engine goes before the DLL that made it.
  TextEngineModule module_;
  TextEngineCalls calls_;
  TextEngineHandle engine_;
};

}  // namespace morrowlin::win32
