// SPDX-License-Identifier: MIT
// Where a picture of screen text holds ink: the measures the enlargement,
// the reading of light text on dark and the cutting into bands share, so
// that they agree on what counts as text.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text_picture.h"

namespace morrowlin {

// A pixel this far from the background's grey level is ink, whether the
// text is dark on light or light on dark.
inline constexpr int kInkContrast = 64;
// A column with ink in this many rows out of every ten is a border or a
// rule, not text, and is left out of the measures.
inline constexpr int kBorderColumnTenths = 9;

// The most frequent grey level: the background. 0 for an empty picture.
int BackgroundLevel(const GreyPicture& picture);

struct InkMap {
  std::vector<bool> rows;     // a row holds ink outside the borders
  std::vector<bool> columns;  // a column holds ink and is no border
  // For each row, the columns from its first ink to its last, borders left
  // out; 0 for a row without ink. The engine's time goes with the width of
  // the lines it reads.
  std::vector<std::int32_t> spans;
};

// Which rows and columns hold ink; empty for an empty picture.
InkMap FindInk(const GreyPicture& picture);
// The same against the grey level `background`.
InkMap FindInk(const GreyPicture& picture, int background);

}  // namespace morrowlin
