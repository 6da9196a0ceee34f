// SPDX-License-Identifier: MIT
#include "core/plain_letters.h"

#include <string>

#include "core/utf8.h"

namespace morrowlin {

PixelSize PlainTextSize(std::string_view text, int fontPixels) {
  PixelSize size{0, fontPixels};
  // When CodePoints gives nothing, the loop runs over an empty string, so the width stays 0 but
  // the height stays fontPixels.
  for (const char32_t c : CodePoints(text).value_or(std::u32string{})) {
    size.width += PlainLetterWidth(c, fontPixels);
  }
  return size;
}

}  // namespace morrowlin
