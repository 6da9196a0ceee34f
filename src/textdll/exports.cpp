// SPDX-License-Identifier: MIT
// The DLL's calls (core/text_engine_abi.h). Each one runs its work inside
// one guard that turns every failure, thrown by this DLL, the engine or the
// C++ library, into a status and a message: nothing unwinds into the caller.
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text_engine_abi.h"
#include "core/text_picture.h"
#include "core/utf8.h"
#include "textdll/engine_failure.h"
#include "textdll/engine_pair.h"
#include "textdll/recognition_result.h"

// The opaque handle the ABI hands out: one EnginePair, made by MorrowlinTextCreateEngine and freed
// by MorrowlinTextDestroyEngine.
struct MorrowlinTextEngine {
  morrowlin::text::EnginePair engine;
};

namespace morrowlin::text {
namespace {

// A null error block is allowed and left alone. The message is cut by Utf8Prefix to one byte less
// than the buffer, leaving room for the terminating zero written after it.
void Report(MorrowlinTextError* error, std::int32_t status, std::string_view message) {
  if (error == nullptr) return;
  error->status = status;
  const std::string_view kept = Utf8Prefix(message, sizeof error->message - 1);
  std::memcpy(error->message, kept.data(), kept.size());
  error->message[kept.size()] = '\0';
}

// Runs work and maps its outcome to a status, also written into error. The catch order matters:
// EngineFailure keeps its own status, and bad_alloc must come before std::exception, from which it
// derives, to be told as out of memory. A success writes OK with an empty message, so a reused
// error block never shows an old failure.
template <typename Work>
std::int32_t Guarded(MorrowlinTextError* error, Work&& work) {
  try {
    work();
    Report(error, MORROWLIN_TEXT_OK, "");
    return MORROWLIN_TEXT_OK;
  } catch (const EngineFailure& failure) {
    Report(error, failure.status, failure.message);
    return failure.status;
  } catch (const std::bad_alloc&) {
    Report(error, MORROWLIN_TEXT_OUT_OF_MEMORY, "out of memory");
    return MORROWLIN_TEXT_OUT_OF_MEMORY;
  } catch (const std::exception& exception) {
    Report(error, MORROWLIN_TEXT_ENGINE_FAILED,
           std::string("the engine failed: ") + exception.what());
    return MORROWLIN_TEXT_ENGINE_FAILED;
  } catch (...) {
    Report(error, MORROWLIN_TEXT_ENGINE_FAILED, "the engine failed with an unknown exception");
    return MORROWLIN_TEXT_ENGINE_FAILED;
  }
}

// Thrown inside Guarded, so it reaches the caller as MORROWLIN_TEXT_BAD_ARGUMENT with the reason
// as its message.
[[noreturn]] void BadArgument(const std::string& why) {
  throw EngineFailure{MORROWLIN_TEXT_BAD_ARGUMENT, why};
}

}  // namespace
}  // namespace morrowlin::text

extern "C" {

std::int32_t MORROWLIN_TEXT_CALL MorrowlinTextAbiVersion(void) {
  return MORROWLIN_TEXT_ABI_VERSION;
}

std::int32_t MORROWLIN_TEXT_CALL MorrowlinTextCreateEngine(const char* data_folder,
                                                           const char* languages,
                                                           MorrowlinTextEngine** engine,
                                                           MorrowlinTextError* error) {
  using namespace morrowlin::text;
  // Cleared before the guard, so the caller finds null in *engine after any failure, the
  // bad-argument ones included.
  if (engine != nullptr) *engine = nullptr;
  return Guarded(error, [&] {
    // What EnginePair's constructor throws is caught by Guarded as well, so a failed start also
    // leaves *engine null.
    if (data_folder == nullptr || languages == nullptr || engine == nullptr) {
      BadArgument("the data folder, the languages and the engine's place must be given");
    }
    *engine = new MorrowlinTextEngine{EnginePair(data_folder, languages)};
  });
}

std::int32_t MORROWLIN_TEXT_CALL MorrowlinTextRecognise(MorrowlinTextEngine* engine,
                                                        const MorrowlinTextPicture* picture,
                                                        MorrowlinTextResult** result,
                                                        MorrowlinTextError* error) {
  using namespace morrowlin::text;
  // As when creating an engine, *result stays null unless recognition succeeded.
  if (result != nullptr) *result = nullptr;
  return Guarded(error, [&] {
    if (engine == nullptr || picture == nullptr || result == nullptr) {
      BadArgument("the engine, the picture and the result's place must be given");
    }
    const morrowlin::TextPictureLayout layout{picture->pixels, picture->width, picture->height,
                                              picture->stride, picture->bytes_per_pixel};
    // An empty fault text means the layout is acceptable; otherwise that text itself becomes the
    // bad-argument message.
    const std::string_view fault = morrowlin::TextPictureFault(layout);
    if (!fault.empty()) BadArgument(std::string(fault));
    // The released result belongs to the caller from then on and goes back through
    // MorrowlinTextFreeResult.
    std::unique_ptr<RecognitionResult> read = engine->engine.Recognise(morrowlin::ToGrey(layout));
    *result = read.release();
  });
}

// Of turns the C handle back into the RecognitionResult that MorrowlinTextRecognise released.
void MORROWLIN_TEXT_CALL MorrowlinTextFreeResult(MorrowlinTextResult* result) {
  delete morrowlin::text::RecognitionResult::Of(result);
}

// Deleting a null pointer does nothing, so destroying a null engine is allowed.
void MORROWLIN_TEXT_CALL MorrowlinTextDestroyEngine(MorrowlinTextEngine* engine) { delete engine; }

}  // extern "C"

// The definitions have the types the program looks them up as.
static_assert(std::is_same_v<decltype(&MorrowlinTextAbiVersion), MorrowlinTextAbiVersionCall>);
static_assert(std::is_same_v<decltype(&MorrowlinTextCreateEngine), MorrowlinTextCreateEngineCall>);
static_assert(std::is_same_v<decltype(&MorrowlinTextRecognise), MorrowlinTextRecogniseCall>);
static_assert(std::is_same_v<decltype(&MorrowlinTextFreeResult), MorrowlinTextFreeResultCall>);
static_assert(
    std::is_same_v<decltype(&MorrowlinTextDestroyEngine), MorrowlinTextDestroyEngineCall>);
