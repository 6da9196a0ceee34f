// SPDX-License-Identifier: MIT
#include "core/text_even_ground.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text_ink.h"
#include "core/text_polarity.h"

namespace morrowlin {
namespace {

constexpr int kLevelMax = 255;

struct Lightest {
  static constexpr std::uint8_t kNothing = 0;
  static std::uint8_t Of(std::uint8_t a, std::uint8_t b) { return std::max(a, b); }
};
struct Darkest {
  static constexpr std::uint8_t kNothing = kLevelMax;
  static std::uint8_t Of(std::uint8_t a, std::uint8_t b) { return std::min(a, b); }
};

// Each pixel of each row replaced by the lightest (or darkest) within
// `radius` on either side; what lies beyond the row's ends counts for
// nothing. The row is cut into pieces a window long, and each window spans
// the end of one piece and the start of the next: the extreme from a
// piece's start and the one to its end, kept for every pixel, give any
// window's in two looks, whatever the radius.
template <typename Extreme>
void SlideAlongRows(std::vector<std::uint8_t>& levels, std::size_t width, std::size_t height,
                    std::size_t radius) {
  const std::size_t window = 2 * radius + 1;
  const std::size_t padded = (width + 2 * radius + window - 1) / window * window;
  std::vector<std::uint8_t> line(padded);
  std::vector<std::uint8_t> fromStart(padded);
  std::vector<std::uint8_t> toEnd(padded);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = levels.data() + y * width;
    std::fill(line.begin(), line.end(), Extreme::kNothing);
    std::copy(row, row + width, line.begin() + static_cast<std::ptrdiff_t>(radius));
    for (std::size_t i = 0; i < padded; ++i) {
      fromStart[i] = i % window == 0 ? line[i] : Extreme::Of(fromStart[i - 1], line[i]);
    }
    for (std::size_t i = padded; i-- > 0;) {
      toEnd[i] = (i + 1) % window == 0 ? line[i] : Extreme::Of(toEnd[i + 1], line[i]);
    }
    // The window of pixel x runs from x to x + 2 * radius in `line`.
    for (std::size_t x = 0; x < width; ++x)
      row[x] = Extreme::Of(toEnd[x], fromStart[x + window - 1]);
  }
}

std::vector<std::uint8_t> Transposed(const std::vector<std::uint8_t>& levels, std::size_t width,
                                     std::size_t height) {
  std::vector<std::uint8_t> turned(levels.size());
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) turned[x * height + y] = levels[y * width + x];
  }
  return turned;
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
  ground = Transposed(ground, width, height);
  SlideAlongRows<First>(ground, height, width, radius);
  SlideAlongRows<Then>(ground, height, width, radius);
  ground = Transposed(ground, height, width);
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

void EvenTheGround(GreyPicture& picture, int textHeight) {
  const int side = GroundWindow(textHeight);
  if (side == 0 || picture.width <= 0 || picture.height <= 0 || picture.levels.empty()) return;
  const auto radius = static_cast<std::size_t>(side / 2);
  const int level = BackgroundLevel(picture);
  // Dark text: a part of the picture darker than its surroundings and too
  // narrow for the window is text; light text the other way round.
  const std::vector<std::uint8_t> ground = level < kDarkBackgroundBelow
                                               ? Ground<Darkest, Lightest>(picture, radius)
                                               : Ground<Lightest, Darkest>(picture, radius);
  for (std::size_t i = 0; i < picture.levels.size(); ++i) {
    picture.levels[i] =
        static_cast<std::uint8_t>(std::clamp(picture.levels[i] + level - ground[i], 0, kLevelMax));
  }
}

}  // namespace morrowlin
