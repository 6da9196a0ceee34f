// SPDX-License-Identifier: MIT
#include "core/text_enlargement.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace morrowlin {
namespace {

// The index of pixel (x, y) in row-major `levels`, worked out in size_t so that y * width cannot
// overflow 32 bits; x and y must already lie inside the picture.
std::size_t At(const GreyPicture& picture, std::int32_t x, std::int32_t y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
         static_cast<std::size_t>(x);
}

}  // namespace

int TextHeight(const GreyPicture& picture) { return TextHeight(FindInk(picture)); }

int TextHeight(const InkMap& ink) {
  std::vector<int> runs;
  int run = 0;
  // The loop runs one past the last row so that a run reaching the bottom is closed by the same
  // test as any other: rows 0 1 1 1 0 1 give runs of 3 (kept) and 1 (dropped as shorter than
  // kShortestTextRun).
  for (std::size_t y = 0; y <= ink.rows.size(); ++y) {
    if (y < ink.rows.size() && ink.rows[y]) {
      ++run;
      continue;
    }
    if (run >= kShortestTextRun) runs.push_back(run);
    run = 0;
  }
  if (runs.empty()) return 0;
  // The run a quarter of the way up the sorted runs, found without a full sort: runs {24, 16, 16,
  // 16, 24} give index 5 / 4 = 1, which holds 16 once sorted.
  const auto quarter = runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 4);
  std::nth_element(runs.begin(), quarter, runs.end());
  return *quarter;
}

int EnlargementFactor(int textHeight, std::int32_t width, std::int32_t height) {
  if (textHeight <= 0 || width <= 0 || height <= 0) return 1;
  int factor = 1;
  // Steps are tried in order and the first that the height is below wins: 8 px gives 4, 15 px
  // gives 3, 25 px keeps 1.
  for (const EnlargementStep& step : kEnlargementSteps) {
    if (textHeight < step.textBelow) {
      factor = step.factor;
      break;
    }
  }
  // In 64 bits because width * height * f * f passes 32 bits. For 2000 × 1500 at 3, 6000 × 4500 =
  // 27,000,000 pixels is over the limit, while at 2, 12,000,000 fits.
  const auto fits = [&](int f) {
    return std::int64_t{width} * f <= kMaxTextPictureSide &&
           std::int64_t{height} * f <= kMaxTextPictureSide &&
           std::int64_t{width} * height * f * f <= kMaxEnlargedPixels;
  };
  while (factor > 1 && !fits(factor)) --factor;
  // The factor only ever shrinks and stops at 1, which is returned without being checked against
  // the limits.
  return factor;
}

GreyPicture Enlarge(const GreyPicture& picture, int factor) {
  // A factor of 1 or less returns an unchanged copy.
  if (factor <= 1) return picture;
  GreyPicture large;
  large.width = picture.width * factor;
  large.height = picture.height * factor;
  large.levels.resize(static_cast<std::size_t>(large.width) *
                      static_cast<std::size_t>(large.height));
  // A new pixel's centre lies at (x + 1/2) / factor - 1/2 in the old
  // picture; in units of 1 / (2 factor) that is 2x + 1 - factor.
  const int unit = 2 * factor;
  // Splits new coordinate `to` into the old pixels on either side of it and the far one's weight
  // in `unit`ths. At factor 2 (unit 4), to = 1 gives at = 1: a quarter of pixel 1 and three
  // quarters of pixel 0.
  const auto source = [&](std::int32_t to, std::int32_t last, std::int32_t& low, std::int32_t& high,
                          int& weight) {
    const std::int64_t at = std::int64_t{2} * to + 1 - factor;
    // New pixels whose centres lie before the first old centre take the first pixel whole.
    if (at <= 0) {
      low = high = 0;
      weight = 0;
      return;
    }
    low = static_cast<std::int32_t>(at / unit);
    weight = static_cast<int>(at % unit);
    // Both neighbours are clamped to `last`, so pixels past the last old centre repeat it.
    high = std::min(low + 1, last);
    low = std::min(low, last);
  };
  for (std::int32_t y = 0; y < large.height; ++y) {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    int down = 0;
    source(y, picture.height - 1, top, bottom, down);
    for (std::int32_t x = 0; x < large.width; ++x) {
      std::int32_t left = 0;
      std::int32_t right = 0;
      int across = 0;
      source(x, picture.width - 1, left, right, across);
      const int upper = picture.levels[At(picture, left, top)] * (unit - across) +
                        picture.levels[At(picture, right, top)] * across;
      const int lower = picture.levels[At(picture, left, bottom)] * (unit - across) +
                        picture.levels[At(picture, right, bottom)] * across;
      const int sum = upper * (unit - down) + lower * down;
      const int whole = unit * unit;
      // Adding half of `whole` rounds to nearest, and since the sum is at most 255 × whole the
      // result fits in a byte.
      large.levels[At(large, x, y)] = static_cast<std::uint8_t>((sum + whole / 2) / whole);
    }
  }
  return large;
}

}  // namespace morrowlin
