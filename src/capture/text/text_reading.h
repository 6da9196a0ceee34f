// SPDX-License-Identifier: MIT
// Reading the text of a picture: its ground made even and small text
// enlarged first, the engine asked through the recognition role, its words joined as the screen
// shows them. Runs on the worker thread the caller gives it.
#pragma once

#include <cstdint>
#include <string>

#include "capture/picture/picture.h"
#include "platform/text_recognition.h"

namespace morrowlin {

struct TextReading {
  enum class Kind {
    kText,          // `text` holds it
    kNothingFound,  // the picture holds no text
    kUnavailable,   // the engine or its data is missing or damaged
    kFailed,        // the engine refused the picture
  };
  Kind kind = Kind::kNothingFound;
  std::string text;
  // kUnavailable: the file missing or damaged, as the user finds it.
  std::string missing;
  bool damaged = false;
  // Why, for the log.
  std::string detail;
  // For the log: how many times as large the picture was read, and how long
  // the reading took (TextReader measures it).
  int enlargement = 1;
  std::int64_t milliseconds = 0;
};

// The text of `picture` in Simplified Chinese and English.
TextReading ReadText(TextRecognition& recognition, const Picture& picture);

}  // namespace morrowlin
