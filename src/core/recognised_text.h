// SPDX-License-Identifier: MIT
// Text as the recognition engine reads it from a picture: lines in reading
// order, each of words in reading order with the pixels they cover.
#pragma once

#include <string>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

struct RecognisedWord {
  std::string text;  // UTF-8
  PixelRect box;     // in the picture's pixels
  friend bool operator==(const RecognisedWord&, const RecognisedWord&) = default;
};

struct RecognisedLine {
  std::vector<RecognisedWord> words;
  PixelRect box;
  friend bool operator==(const RecognisedLine&, const RecognisedLine&) = default;
};

}  // namespace morrowlin
