// SPDX-License-Identifier: MIT
#include "platform/win32/win32_text_recognition.h"

#include <windows.h>

#include <utility>

#include "core/text_data.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {
namespace {

// Only a regular file counts, so a folder with the expected name is reported as missing.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Builds a failed result that names what is missing (empty when nothing is) and a detail for the
// log.
RecognitionResult Failure(RecognitionFailure failure, std::string missing, std::string detail) {
  RecognitionResult result;
  result.failure = failure;
  result.missing = std::move(missing);
  result.detail = std::move(detail);
  return result;
}

PixelRect BoxOf(const MorrowlinTextBox& box) { return {box.left, box.top, box.width, box.height}; }

}  // namespace

Win32TextRecognition::Win32TextRecognition(std::string programFolder)
    : programFolder_(std::move(programFolder)) {}

Win32TextRecognition::~Win32TextRecognition() {
  // Waits for a reading in hand: its engine goes now.
  const std::lock_guard lock(mutex_);
  engine_.Reset();
}

// Runs under mutex_, called from Recognise. Nothing is redone when an engine already exists for
// the same language list. The DLL is loaded once and then kept; until it loads, every call looks
// for it again. A change of languages makes a new engine.
RecognitionResult Win32TextRecognition::Start(std::string_view languages) {
  if (engine_.get() && languages_ == languages) return {};
  const std::string dllName = MORROWLIN_TEXT_DLL_NAME;
  const std::string dataFolderName = MORROWLIN_TEXT_DATA_FOLDER;
  if (!module_) {
    const std::string dllPath = programFolder_ + "\\" + dllName;
    if (!FileExists(dllPath)) {
      return Failure(RecognitionFailure::kMissing, dllName, dllPath + " is not there");
    }
    std::string error;
    TextEngineModule module(Utf8ToWide(dllPath), error);
    if (!module) {
      return Failure(RecognitionFailure::kDamaged, dllName,
                     dllPath + " cannot be loaded: " + error);
    }
    TextEngineCalls calls;
    // Both the entry points and the ABI version must match before the module is kept; otherwise it
    // is not stored, and the next call tries again.
    if (!calls.Find(module.get()) || calls.abiVersion() != MORROWLIN_TEXT_ABI_VERSION) {
      return Failure(RecognitionFailure::kDamaged, dllName,
                     dllPath + " is not the DLL this program was built with");
    }
    module_ = std::move(module);
    calls_ = calls;
  }
  // The list is checked before the data files, so an unknown list is reported as a failure rather
  // than as a missing file.
  const auto names = LanguageNames(languages);
  if (!names) {
    return Failure(RecognitionFailure::kFailed, {},
                   "no such language list: " + std::string(languages));
  }
  const std::string dataFolder = programFolder_ + "\\" + dataFolderName;
  // Every language's data file must exist before the engine is made, so a failure names the first
  // missing file, given relative to the program folder.
  for (const std::string& name : *names) {
    const std::string file = dataFolderName + "\\" + TrainedDataFileName(name);
    if (!FileExists(programFolder_ + "\\" + file)) {
      return Failure(RecognitionFailure::kMissing, file,
                     programFolder_ + "\\" + file + " is not there");
    }
  }
  // The old engine goes before a new one is made. After a failure below no engine is left, so the
  // next call starts over even for the same languages.
  engine_.Reset();
  MorrowlinTextEngine* engine = nullptr;
  MorrowlinTextError error{};
  const std::string languageList(languages);
  const std::int32_t status =
      calls_.createEngine(dataFolder.c_str(), languageList.c_str(), &engine, &error);
  if (status != MORROWLIN_TEXT_OK || !engine) {
    const std::string detail = std::string("the engine was not made: ") + error.message;
    // The engine's status codes map onto the program's failure kinds; data problems name the data
    // folder.
    switch (status) {
      case MORROWLIN_TEXT_DATA_MISSING:
        return Failure(RecognitionFailure::kMissing, dataFolderName, detail);
      case MORROWLIN_TEXT_DATA_DAMAGED:
        return Failure(RecognitionFailure::kDamaged, dataFolderName, detail);
      default:
        return Failure(RecognitionFailure::kFailed, {}, detail);
    }
  }
  // The handle keeps destroyEngine, so the engine is freed through the DLL that made it.
  engine_ = TextEngineHandle(calls_.destroyEngine, engine);
  // Recorded only once the engine exists, so the early return in Start always matches a working
  // engine.
  languages_ = languageList;
  return {};
}

// Holds mutex_ for the whole call: readings run one at a time, and the destructor waits for a
// reading in hand.
RecognitionResult Win32TextRecognition::Recognise(const TextPictureLayout& picture,
                                                  std::string_view languages) {
  const std::lock_guard lock(mutex_);
  RecognitionResult started = Start(languages);
  if (started.failure != RecognitionFailure::kNone) return started;

  // Describes the caller's pixels without copying them, so they must stay valid until recognise
  // returns.
  const MorrowlinTextPicture pixels{picture.pixels, picture.width, picture.height, picture.stride,
                                    picture.bytesPerPixel};
  // The result is freed through the DLL's freeResult on every return path of this function.
  TextResultHandle result(calls_.freeResult);
  MorrowlinTextError error{};
  const std::int32_t status = calls_.recognise(engine_.get(), &pixels, result.Receive(), &error);
  if (status != MORROWLIN_TEXT_OK || !result.get()) {
    return Failure(RecognitionFailure::kFailed, {},
                   std::string("the engine did not read the picture: ") + error.message);
  }
  RecognitionResult read;
  const MorrowlinTextResult& text = *result.get();
  // Lines and words are copied into the program's own types before the result is freed; a word
  // without text becomes an empty string.
  for (std::int32_t i = 0; i < text.line_count; ++i) {
    const MorrowlinTextLine& line = text.lines[i];
    RecognisedLine& to = read.lines.emplace_back();
    to.box = BoxOf(line.box);
    for (std::int32_t w = 0; w < line.word_count; ++w) {
      const MorrowlinTextWord& word = line.words[w];
      to.words.push_back({word.text ? word.text : "", BoxOf(word.box)});
    }
  }
  return read;
}

}  // namespace morrowlin::win32
