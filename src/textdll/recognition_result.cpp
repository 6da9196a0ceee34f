// SPDX-License-Identifier: MIT
#include "textdll/recognition_result.h"

#include <utility>

namespace morrowlin::text {

RecognitionResult::RecognitionResult() : MorrowlinTextResult{nullptr, 0} {}

void RecognitionResult::BeginLine(const MorrowlinTextBox& box) {
  // Only the index of the line's first word is kept. Seal later counts the line's words as the gap
  // up to the next line's first word.
  ranges_.push_back(LineRange{box, words_.size(), {}});
}

void RecognitionResult::AddWord(std::string text, const MorrowlinTextBox& box, float confidence) {
  // Must follow a BeginLine: the word joins the last line begun, and ranges_ must not be empty.
  LineRange& line = ranges_.back();
  if (!line.text.empty()) line.text += ' ';
  line.text += text;
  texts_.push_back(std::move(text));
  words_.push_back(MorrowlinTextWord{texts_.back().c_str(), box, confidence});
}

void RecognitionResult::Seal() {
  lines_.reserve(ranges_.size());
  for (std::size_t i = 0; i < ranges_.size(); ++i) {
    // Each line's words sit together in words_. With lines starting at words 0, 3 and 3 of 5, the
    // counts come out as 3, 0 and 2.
    const std::size_t end = i + 1 < ranges_.size() ? ranges_[i + 1].firstWord : words_.size();
    const std::size_t count = end - ranges_[i].firstWord;
    // A line the engine found but could read no word in is left out.
    if (count == 0) continue;
    // Moving the text into texts_ keeps its c_str() valid after ranges_ is cleared below.
    texts_.push_back(std::move(ranges_[i].text));
    lines_.push_back(MorrowlinTextLine{texts_.back().c_str(), ranges_[i].box,
                                       words_.data() + ranges_[i].firstWord,
                                       static_cast<std::int32_t>(count)});
  }
  ranges_.clear();
  lines = lines_.data();
  line_count = static_cast<std::int32_t>(lines_.size());
}

RecognitionResult* RecognitionResult::Of(MorrowlinTextResult* result) {
  return static_cast<RecognitionResult*>(result);
}

}  // namespace morrowlin::text
