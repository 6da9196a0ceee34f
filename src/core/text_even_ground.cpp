// SPDX-License-Identifier: MIT
#include "core/text_even_ground.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/text_enlargement.h"
#include "core/text_ink.h"
#include "core/text_polarity.h"

namespace morrowlin {
namespace {

constexpr int kLevelMax = 255;
constexpr int kGreyLevels = 256;

struct Lightest {
  static constexpr std::uint8_t kNothing = 0;
  static std::uint8_t Of(std::uint8_t a, std::uint8_t b) { return std::max(a, b); }
};
struct Darkest {
  static constexpr std::uint8_t kNothing = kLevelMax;
  static std::uint8_t Of(std::uint8_t a, std::uint8_t b) { return std::min(a, b); }
};

// The extremes of each piece of `count` values a window long, one value
// being `width` bytes (a pixel, or a whole row to take the columns at
// once): `fromStart` from the piece's start up to each value, `toEnd` from
// each value to the piece's end. A window spans the end of one piece and
// the start of the next, so that the two give any window's extreme in two
// looks, whatever the radius. `source(i)` gives the i-th value's bytes.
template <typename Extreme, typename Source>
void PieceExtremes(Source source, std::size_t count, std::size_t window, std::size_t width,
                   std::vector<std::uint8_t>& fromStart, std::vector<std::uint8_t>& toEnd) {
  for (std::size_t start = 0; start < count; start += window) {
    const std::size_t end = start + window;
    std::copy_n(source(start), width,
                fromStart.begin() + static_cast<std::ptrdiff_t>(start * width));
    for (std::size_t i = start + 1; i < end; ++i) {
      const std::uint8_t* in = source(i);
      std::uint8_t* out = fromStart.data() + i * width;
      const std::uint8_t* before = fromStart.data() + (i - 1) * width;
      for (std::size_t x = 0; x < width; ++x) out[x] = Extreme::Of(before[x], in[x]);
    }
    std::copy_n(source(end - 1), width,
                toEnd.begin() + static_cast<std::ptrdiff_t>((end - 1) * width));
    for (std::size_t i = end - 1; i-- > start;) {
      const std::uint8_t* in = source(i);
      std::uint8_t* out = toEnd.data() + i * width;
      const std::uint8_t* after = toEnd.data() + (i + 1) * width;
      for (std::size_t x = 0; x < width; ++x) out[x] = Extreme::Of(after[x], in[x]);
    }
  }
}

// The length, counted from `radius` values of nothing before the first,
// that holds every window of `length` values in whole pieces.
std::size_t PaddedLength(std::size_t length, std::size_t radius) {
  const std::size_t window = 2 * radius + 1;
  return (length + 2 * radius + window - 1) / window * window;
}

// Each pixel replaced by the lightest (or darkest) within `radius` along
// its row; what lies beyond the row's ends counts for nothing.
template <typename Extreme>
void SlideAlongRows(std::vector<std::uint8_t>& levels, std::size_t width, std::size_t height,
                    std::size_t radius) {
  const std::size_t window = 2 * radius + 1;
  const std::size_t padded = PaddedLength(width, radius);
  std::vector<std::uint8_t> line(padded, Extreme::kNothing);
  std::vector<std::uint8_t> fromStart(padded);
  std::vector<std::uint8_t> toEnd(padded);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = levels.data() + y * width;
    std::copy_n(row, width, line.begin() + static_cast<std::ptrdiff_t>(radius));
    PieceExtremes<Extreme>([&](std::size_t i) { return line.data() + i; }, padded, window, 1,
                           fromStart, toEnd);
    // The window of pixel x runs from x to x + 2 * radius in `line`.
    for (std::size_t x = 0; x < width; ++x) {
      row[x] = Extreme::Of(toEnd[x], fromStart[x + window - 1]);
    }
  }
}

// The same along the columns, all of them at once a row at a time.
template <typename Extreme>
void SlideAlongColumns(std::vector<std::uint8_t>& levels, std::size_t width, std::size_t height,
                       std::size_t radius) {
  const std::size_t window = 2 * radius + 1;
  const std::size_t padded = PaddedLength(height, radius);
  const std::vector<std::uint8_t> nothing(width, Extreme::kNothing);
  std::vector<std::uint8_t> fromStart(padded * width);
  std::vector<std::uint8_t> toEnd(padded * width);
  const auto source = [&](std::size_t i) {
    return i >= radius && i - radius < height ? levels.data() + (i - radius) * width
                                              : nothing.data();
  };
  PieceExtremes<Extreme>(source, padded, window, width, fromStart, toEnd);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = levels.data() + y * width;
    const std::uint8_t* above = toEnd.data() + y * width;
    const std::uint8_t* below = fromStart.data() + (y + window - 1) * width;
    for (std::size_t x = 0; x < width; ++x) row[x] = Extreme::Of(above[x], below[x]);
  }
}

// The picture with every part of the text's polarity narrower than a square
// of 2 * radius + 1 taken away: the lightest level around each pixel, then
// the darkest of those (or the other way round), each square looked at as
// its rows and then its columns.
template <typename First, typename Then>
std::vector<std::uint8_t> Ground(const GreyPicture& picture, std::size_t radius) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  std::vector<std::uint8_t> ground = picture.levels;
  SlideAlongRows<First>(ground, width, height, radius);
  SlideAlongColumns<First>(ground, width, height, radius);
  SlideAlongColumns<Then>(ground, width, height, radius);
  SlideAlongRows<Then>(ground, width, height, radius);
  return ground;
}

}  // namespace

int GroundWindow(int textHeight) {
  if (textHeight <= 0) return 0;
  const int side =
      std::clamp(kGroundWindowTextHeights * textHeight + 1, kLeastGroundWindow, kMostGroundWindow);
  return side % 2 == 1 ? side : side + 1;
}

namespace {

struct Evened {
  std::vector<std::uint8_t> levels;
  std::size_t ink = 0;  // pixels far from the evened ground
};

// The picture with its ground made `level` (white for dark text, black for
// light), each pixel moved by as much as the ground around it differs.
template <typename First, typename Then>
Evened Even(const GreyPicture& picture, int radius, int level) {
  Evened evened{Ground<First, Then>(picture, static_cast<std::size_t>(radius))};
  for (std::size_t i = 0; i < picture.levels.size(); ++i) {
    const int moved = std::clamp(picture.levels[i] + level - evened.levels[i], 0, kLevelMax);
    evened.levels[i] = static_cast<std::uint8_t>(moved);
    evened.ink += std::abs(moved - level) >= kInkContrast ? 1 : 0;
  }
  return evened;
}

}  // namespace

void EvenTheGround(GreyPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.levels.empty()) return;
  std::array<std::size_t, kGreyLevels> counts{};
  for (const std::uint8_t level : picture.levels) ++counts[level];
  const auto middle = counts.begin() + kDarkBackgroundBelow;
  const auto darkGround = std::max_element(counts.begin(), middle);
  const auto lightGround = std::max_element(middle, counts.end());
  // The text's height as each ground shows it: dark text in a light window
  // over black is one tall run of ink against the black.
  const auto heightOn = [&](std::array<std::size_t, kGreyLevels>::iterator ground) {
    return *ground == 0 ? 0
                        : TextHeight(FindInk(picture, static_cast<int>(ground - counts.begin())));
  };
  const int darkTextHeight = heightOn(lightGround);
  const int lightTextHeight = heightOn(darkGround);
  if (darkTextHeight == 0 && lightTextHeight == 0) return;
  // Dark text: a part of the picture darker than its surroundings and too
  // narrow for the window is text, and the ground becomes white; light text
  // the other way round, on black.
  Evened dark;
  if (darkTextHeight > 0) {
    dark = Even<Lightest, Darkest>(picture, GroundWindow(darkTextHeight) / 2, kLevelMax);
  }
  Evened light;
  if (lightTextHeight > 0) {
    light = Even<Darkest, Lightest>(picture, GroundWindow(lightTextHeight) / 2, 0);
  }
  // The most frequent grey of all (BackgroundLevel) is dark when the dark
  // half's is at least as frequent as the light half's: the counts above
  // tell it without another look at every pixel.
  const bool lightText = *darkGround >= *lightGround;
  Evened& usual = lightText ? light : dark;
  Evened& other = lightText ? dark : light;
  // Seen the other way, a picture with no ink at all would hold no text.
  const bool otherWay = !other.levels.empty() && other.ink > 0 &&
                        (usual.levels.empty() || other.ink * kClearlyLessInk < usual.ink);
  if (otherWay) {
    picture.levels = std::move(other.levels);
  } else if (!usual.levels.empty()) {
    picture.levels = std::move(usual.levels);
  }
}

}  // namespace morrowlin
