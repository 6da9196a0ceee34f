// SPDX-License-Identifier: MIT
#include "core/text_ink.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace morrowlin {
namespace {

constexpr int kGreyLevels = 256;
constexpr int kTenths = 10;

}  // namespace

int BackgroundLevel(const GreyPicture& picture) {
  if (picture.levels.empty()) return 0;
  std::array<std::size_t, kGreyLevels> counts{};
  for (const std::uint8_t level : picture.levels) ++counts[level];
  // max_element returns the first of equal counts, so a tie goes to the darker level.
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

InkMap FindInk(const GreyPicture& picture) { return FindInk(picture, BackgroundLevel(picture)); }

InkMap FindInk(const GreyPicture& picture, int background) {
  InkMap ink;
  // Any empty or sizeless picture yields an empty map, so callers get empty rows, columns and
  // spans.
  if (picture.width <= 0 || picture.height <= 0 || picture.levels.empty()) return ink;
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  std::vector<std::int64_t> inkInColumn(width, 0);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = picture.levels.data() + y * width;
    for (std::size_t x = 0; x < width; ++x) {
      inkInColumn[x] += std::abs(row[x] - background) >= kInkContrast ? 1 : 0;
    }
  }
  // Borders and rules run through most rows and would join every line into one.
  ink.columns.resize(width);
  // Multiplying instead of dividing avoids rounding. For a height of 100, a column with ink in 90
  // rows gives 900 < 900, which is false, so it counts as a border; with 89 rows it is kept.
  for (std::size_t x = 0; x < width; ++x) {
    ink.columns[x] = inkInColumn[x] > 0 &&
                     inkInColumn[x] * kTenths < std::int64_t{kBorderColumnTenths} * picture.height;
  }
  ink.rows.resize(height);
  ink.spans.resize(height);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = picture.levels.data() + y * width;
    // `first` starts at `width` to mean no ink seen yet; a row holds ink exactly when it moved.
    std::size_t first = width;
    std::size_t last = 0;
    for (std::size_t x = 0; x < width; ++x) {
      if (ink.columns[x] && std::abs(row[x] - background) >= kInkContrast) {
        first = std::min(first, x);
        last = x;
      }
    }
    ink.rows[y] = first < width;
    // Ink at columns 5 and 12 gives a span of 8; gaps between them count too.
    ink.spans[y] = first < width ? static_cast<std::int32_t>(last - first + 1) : 0;
  }
  return ink;
}

}  // namespace morrowlin
