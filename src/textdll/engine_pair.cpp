// SPDX-License-Identifier: MIT
#include "textdll/engine_pair.h"

#include <cstdint>
#include <future>
#include <utility>
#include <vector>

#include "core/text_bands.h"
#include "core/text_enlargement.h"
#include "core/text_ink.h"
#include "core/text_polarity.h"

namespace morrowlin::text {
namespace {

void AddLines(RecognitionResult& result, const std::vector<ReadLine>& lines) {
  for (const ReadLine& line : lines) {
    result.BeginLine(line.box);
    for (const ReadWord& word : line.words) result.AddWord(word.text, word.box, word.confidence);
  }
}

}  // namespace

// The second engine is made on a thread of its own, so that the start takes
// about as long as with one.
EnginePair::EnginePair(const std::string& dataFolder, const std::string& languages) {
  auto lower = std::async(std::launch::async,
                          [&] { return std::make_unique<TextEngine>(dataFolder, languages); });
  upper_ = std::make_unique<TextEngine>(dataFolder, languages);
  lower_ = lower.get();
}

std::unique_ptr<RecognitionResult> EnginePair::Recognise(GreyPicture picture) {
  MakeDarkOnLight(picture);
  const InkMap ink = FindInk(picture);
  const std::int32_t cut = BandCutRow(ink, TextHeight(ink));

  auto result = std::make_unique<RecognitionResult>();
  if (cut <= 0) {
    AddLines(*result, upper_->Read(picture, 0, picture.height));
  } else {
    auto lower = std::async(std::launch::async,
                            [&] { return lower_->Read(picture, cut, picture.height - cut); });
    // When the upper band fails, leaving waits for the lower one's thread
    // (a future of std::async does), which reads `picture`.
    const std::vector<ReadLine> upper = upper_->Read(picture, 0, cut);
    const std::vector<ReadLine> below = lower.get();
    AddLines(*result, upper);
    AddLines(*result, below);
  }
  result->Seal();
  return result;
}

}  // namespace morrowlin::text
