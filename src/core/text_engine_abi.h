/* SPDX-License-Identifier: MIT */
/* The boundary between the program and its text-recognition DLL,
 * MorrowlinText.dll: plain C types and calls only, so that neither side
 * depends on the other's C++ library, exceptions or allocator.
 *
 * The program loads the DLL by its full path and looks each call up by the
 * name given beside its type below. Every call that can fail returns a
 * status and fills a MorrowlinTextError; nothing is thrown across the
 * boundary. What the DLL allocates, the DLL frees.
 *
 * Strings are UTF-8 and end with a NUL. An engine serves one thread at a
 * time; two engines may run at once.
 *
 * Text layout of a result: lines come in reading order, each with its words
 * in reading order. A line's text is its words joined by one space each, as
 * the engine writes it: it puts a space between every two Chinese
 * characters too, so the program joins the words itself by its own spacing
 * rules (the words and their boxes are there for that). */
#ifndef MORROWLIN_CORE_TEXT_ENGINE_ABI_H
#define MORROWLIN_CORE_TEXT_ENGINE_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define MORROWLIN_TEXT_CALL __cdecl
#else
#define MORROWLIN_TEXT_CALL
#endif

/* Raised whenever a type or a call below changes; the program refuses a DLL
 * that reports another. */
#define MORROWLIN_TEXT_ABI_VERSION 1

/* The DLL's file name, the folder beside it that holds the language data,
 * and the languages the program reads. */
#define MORROWLIN_TEXT_DLL_NAME "MorrowlinText.dll"
#define MORROWLIN_TEXT_DATA_FOLDER "tessdata"
#define MORROWLIN_TEXT_LANGUAGES "chi_sim+eng"

typedef enum MorrowlinTextStatus {
  MORROWLIN_TEXT_OK = 0,
  /* A null pointer, a malformed language list, a picture whose sizes do not
   * fit together. */
  MORROWLIN_TEXT_BAD_ARGUMENT = 1,
  /* A language's data file is not in the data folder, or cannot be read. */
  MORROWLIN_TEXT_DATA_MISSING = 2,
  /* A language's data file is there but cut short or not a model this
   * engine can use. */
  MORROWLIN_TEXT_DATA_DAMAGED = 3,
  /* The engine refused the data or the picture. */
  MORROWLIN_TEXT_ENGINE_FAILED = 4,
  MORROWLIN_TEXT_OUT_OF_MEMORY = 5
} MorrowlinTextStatus;

enum { MORROWLIN_TEXT_MESSAGE_SIZE = 512 };

typedef struct MorrowlinTextError {
  int32_t status;                            /* a MorrowlinTextStatus */
  char message[MORROWLIN_TEXT_MESSAGE_SIZE]; /* UTF-8, for the log */
} MorrowlinTextError;

/* In pixels of the picture handed in; left and top inclusive. */
typedef struct MorrowlinTextBox {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
} MorrowlinTextBox;

typedef struct MorrowlinTextWord {
  const char* text;
  MorrowlinTextBox box;
  float confidence; /* 0 to 100 */
} MorrowlinTextWord;

typedef struct MorrowlinTextLine {
  const char* text; /* the words joined by one space each */
  MorrowlinTextBox box;
  const MorrowlinTextWord* words;
  int32_t word_count;
} MorrowlinTextLine;

typedef struct MorrowlinTextResult {
  const MorrowlinTextLine* lines;
  int32_t line_count;
} MorrowlinTextResult;

/* Rows top-down, each `stride` bytes after the one before; a pixel is 3
 * bytes (blue, green, red) or 4 (blue, green, red, and a fourth byte that
 * is ignored), as a top-down DIB section holds them. */
typedef struct MorrowlinTextPicture {
  const uint8_t* pixels;
  int32_t width;
  int32_t height;
  int32_t stride;
  int32_t bytes_per_pixel;
} MorrowlinTextPicture;

typedef struct MorrowlinTextEngine MorrowlinTextEngine;

/* "MorrowlinTextAbiVersion": MORROWLIN_TEXT_ABI_VERSION as the DLL was
 * built with it. */
typedef int32_t(MORROWLIN_TEXT_CALL* MorrowlinTextAbiVersionCall)(void);

/* "MorrowlinTextCreateEngine": loads `languages` ("chi_sim+eng": names of
 * letters, digits and underscores joined by "+") from `data_folder` (a UTF-8
 * path, each language in NAME.traineddata). On success *engine is set;
 * otherwise it is null and *error says why. */
typedef int32_t(MORROWLIN_TEXT_CALL* MorrowlinTextCreateEngineCall)(const char* data_folder,
                                                                    const char* languages,
                                                                    MorrowlinTextEngine** engine,
                                                                    MorrowlinTextError* error);

/* "MorrowlinTextRecognise": reads the text in `picture`. On success *result
 * is set (with no lines when the picture holds no text) and must be handed
 * to MorrowlinTextFreeResult; otherwise it is null and *error says why. */
typedef int32_t(MORROWLIN_TEXT_CALL* MorrowlinTextRecogniseCall)(
    MorrowlinTextEngine* engine, const MorrowlinTextPicture* picture, MorrowlinTextResult** result,
    MorrowlinTextError* error);

/* "MorrowlinTextFreeResult"; a null result is left alone. */
typedef void(MORROWLIN_TEXT_CALL* MorrowlinTextFreeResultCall)(MorrowlinTextResult* result);

/* "MorrowlinTextDestroyEngine"; a null engine is left alone. */
typedef void(MORROWLIN_TEXT_CALL* MorrowlinTextDestroyEngineCall)(MorrowlinTextEngine* engine);

#ifdef __cplusplus
}
#endif

#endif /* MORROWLIN_CORE_TEXT_ENGINE_ABI_H */
