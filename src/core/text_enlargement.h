// SPDX-License-Identifier: MIT
// Small text is enlarged before it is recognised: the engine finds lines
// and tells strokes apart far better in text 30 pixels or more tall than in
// the 12 to 16 pixels of a screen's menus and lists (made twice as large,
// 16 px Chinese still loses a line in six under Wine; three times, none). How tall the text is
// comes from the picture itself, from the runs of rows that hold ink, so
// that the decision costs one pass over the pixels rather than a second
// recognition.
#pragma once

#include <cstdint>

#include "core/text_ink.h"
#include "core/text_picture.h"

namespace morrowlin {

// Runs of ink rows shorter than this are rules and underlines, not text.
inline constexpr int kShortestTextRun = 3;

struct EnlargementStep {
  int textBelow = 0;  // text shorter than this many pixels
  int factor = 1;     // is made this many times as large
};

// The first step whose height the text is below applies; taller text is
// left as it is.
inline constexpr EnlargementStep kEnlargementSteps[] = {
    {.textBelow = 10, .factor = 4},
    {.textBelow = 20, .factor = 3},
};

// The enlarged picture stays within what the engine takes and within a
// memory a 32-bit program can spare (16 million pixels: 64 MB as the engine
// holds them). The time is the lines' more than the pixels': under Wine a
// 998x598 region of 15 lines took 4.9 s made three times as large and 4.2 s
// as it was.
inline constexpr std::int64_t kMaxEnlargedPixels = std::int64_t{16} * 1024 * 1024;

// The height in pixels of the smaller text in `picture`: the run of rows
// that hold ink a quarter of the way up from the shortest, so that a page of
// 16 px lines under a few 24 px ones is enlarged for the 16 px ones; 0 when
// no row holds ink.
int TextHeight(const GreyPicture& picture);
// The same from the picture's ink, measured once.
int TextHeight(const InkMap& ink);

// How many times as large a picture of `width` × `height` whose text is
// `textHeight` pixels tall is to be made: the step's factor, or a smaller
// one where it would pass the engine's or the memory's limits; 1 when there
// is no text.
int EnlargementFactor(int textHeight, std::int32_t width, std::int32_t height);

// `picture` made `factor` times as wide and tall, each new pixel weighed
// between its four nearest (bilinear), so that strokes stay smooth.
GreyPicture Enlarge(const GreyPicture& picture, int factor);

}  // namespace morrowlin
