// SPDX-License-Identifier: MIT
#include "textdll/text_engine.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/text_data.h"
#include "textdll/data_file.h"
#include "textdll/engine_failure.h"

namespace morrowlin::text {
namespace {

// Pictures come from the screen; the engine sizes some of its expectations
// of text by this.
constexpr int kScreenDotsPerInch = 96;

std::string FolderWithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// Reads each language's file and checks its table of contents: the engine
// stops the process on a damaged model instead of reporting it.
void CheckLanguageFiles(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string path = folder + TrainedDataFileName(name);
    const std::vector<char> data = ReadDataFile(path);
    const TrainedDataFault fault = CheckTrainedData(
        std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    if (fault != TrainedDataFault::kNone) {
      throw EngineFailure{MORROWLIN_TEXT_DATA_DAMAGED,
                          path + " is " + std::string(TrainedDataFaultText(fault))};
    }
  }
}

// In the whole picture's pixels: the engine's are the band's.
MorrowlinTextBox BoxOf(const tesseract::PageIterator& at, tesseract::PageIteratorLevel level,
                       std::int32_t bandTop) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!at.BoundingBox(level, &left, &top, &right, &bottom)) return {0, 0, 0, 0};
  return {left, top + bandTop, right - left, bottom - top};
}

// The engine's text, which it allocates with new[].
std::string TakeText(char* text) {
  const std::unique_ptr<char[]> owned(text);
  std::string result = owned ? owned.get() : "";
  while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
  return result;
}

}  // namespace

TextEngine::TextEngine(const std::string& dataFolder, const std::string& languages)
    : api_(std::make_unique<tesseract::TessBaseAPI>()) {
  const auto names = LanguageNames(languages);
  if (!names) {
    throw EngineFailure{MORROWLIN_TEXT_BAD_ARGUMENT,
                        "not a list of language names: \"" + languages + "\""};
  }
  const std::string folder = FolderWithSeparator(dataFolder);
  CheckLanguageFiles(folder, *names);
  // The engine's own file reading goes through the ANSI code page; its
  // reader is given the UTF-8 paths instead.
  if (api_->Init(folder.c_str(), 0, languages.c_str(), tesseract::OEM_LSTM_ONLY, nullptr, 0,
                 nullptr, nullptr, false, ReadDataFileForEngine) != 0) {
    throw EngineFailure{MORROWLIN_TEXT_ENGINE_FAILED,
                        "the engine could not start with " + languages + " from " + folder};
  }
  // It goes on without a language it could not load after the first.
  std::vector<std::string> loaded;
  api_->GetLoadedLanguagesAsVector(&loaded);
  for (const std::string& name : *names) {
    if (std::find(loaded.begin(), loaded.end(), name) == loaded.end()) {
      throw EngineFailure{MORROWLIN_TEXT_ENGINE_FAILED,
                          "the engine did not load " + name + " from " + folder};
    }
  }
  api_->SetPageSegMode(tesseract::PSM_AUTO);
  // By default each line read with low confidence is read a second time
  // inverted; light text on a dark ground is inverted once, before it gets
  // here, instead (core/text_polarity.h).
  if (!api_->SetVariable("tessedit_do_invert", "0")) {
    throw EngineFailure{MORROWLIN_TEXT_ENGINE_FAILED, "the engine refused its settings"};
  }
}

TextEngine::~TextEngine() { api_->End(); }

std::vector<ReadLine> TextEngine::Read(const GreyPicture& picture, std::int32_t top,
                                       std::int32_t height) {
  const std::size_t first = static_cast<std::size_t>(top) * static_cast<std::size_t>(picture.width);
  api_->SetImage(picture.levels.data() + first, picture.width, height, 1, picture.width);
  api_->SetSourceResolution(kScreenDotsPerInch);
  // The page's results are the engine's until Clear, also when reading fails.
  struct ClearPage {
    tesseract::TessBaseAPI& api;
    ~ClearPage() { api.Clear(); }
  } clear{*api_};
  if (api_->Recognize(nullptr) != 0) {
    throw EngineFailure{MORROWLIN_TEXT_ENGINE_FAILED, "the engine could not read the picture"};
  }

  std::vector<ReadLine> lines;
  const std::unique_ptr<tesseract::ResultIterator> line(api_->GetIterator());
  if (line && !line->Empty(tesseract::RIL_TEXTLINE)) {
    do {
      ReadLine& read = lines.emplace_back(ReadLine{BoxOf(*line, tesseract::RIL_TEXTLINE, top), {}});
      tesseract::ResultIterator word(*line);
      do {
        std::string text = TakeText(word.GetUTF8Text(tesseract::RIL_WORD));
        if (!text.empty()) {
          read.words.push_back(ReadWord{std::move(text), BoxOf(word, tesseract::RIL_WORD, top),
                                        word.Confidence(tesseract::RIL_WORD)});
        }
      } while (!word.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) &&
               word.Next(tesseract::RIL_WORD));
    } while (line->Next(tesseract::RIL_TEXTLINE));
  }
  return lines;
}

}  // namespace morrowlin::text
