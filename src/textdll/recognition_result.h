// SPDX-License-Identifier: MIT
// A recognition's result as the caller sees it (MorrowlinTextResult) and the
// storage behind its pointers, freed together by MorrowlinTextFreeResult.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/text_engine_abi.h"

namespace morrowlin::text {

class RecognitionResult : public MorrowlinTextResult {
 public:
  RecognitionResult();
  RecognitionResult(const RecognitionResult&) = delete;
  RecognitionResult& operator=(const RecognitionResult&) = delete;

  // A line, then its words; the line's text is the words joined by one
  // space each.
  void BeginLine(const MorrowlinTextBox& box);
  void AddWord(std::string text, const MorrowlinTextBox& box, float confidence);

  // Points the caller's view at the lines and words; nothing may be added
  // after it.
  void Seal();

  // The object behind a result handed out by Seal's owner.
  static RecognitionResult* Of(MorrowlinTextResult* result);

 private:
  struct LineRange {
    MorrowlinTextBox box;
    std::size_t firstWord;
    std::string text;
  };
  std::vector<LineRange> ranges_;
  // A deque keeps each string where it is while more are added, so the
  // pointers into them stay good.
  std::deque<std::string> texts_;
  std::vector<MorrowlinTextWord> words_;
  std::vector<MorrowlinTextLine> lines_;
};

}  // namespace morrowlin::text
