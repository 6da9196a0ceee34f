// SPDX-License-Identifier: MIT
// Text sized where no font is at hand (a text mark before the window has
// measured it, the simulated drawing): a letter of the CJK scripts is a
// square, any other half of one.
#pragma once

#include <string_view>

#include "core/pixel_types.h"

namespace morrowlin {

// Where the CJK scripts start: from here on a letter is as wide as it is
// high.
inline constexpr char32_t kFirstWideCharacter = 0x2E80;

// How far the letter `c` of a font `fontPixels` high moves the next one on.
constexpr int PlainLetterWidth(char32_t c, int fontPixels) {
  return c >= kFirstWideCharacter ? fontPixels : (fontPixels + 1) / 2;
}

// The size of the UTF-8 `text` on one line in letters `fontPixels` high; no
// width for text that is not well-formed.
PixelSize PlainTextSize(std::string_view text, int fontPixels);

}  // namespace morrowlin
