// SPDX-License-Identifier: MIT
#include "core/text_even_ground.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {
namespace {

constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;

GreyPicture Plain(std::int32_t width, std::int32_t height, std::uint8_t level) {
  return {width, height,
          std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, level)};
}

void Fill(GreyPicture& picture, const PixelRect& rect, std::uint8_t level) {
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    for (std::int32_t x = rect.x; x < rect.x + rect.w; ++x) {
      picture.levels[static_cast<std::size_t>(y) * picture.width + x] = level;
    }
  }
}

std::uint8_t At(const GreyPicture& picture, std::int32_t x, std::int32_t y) {
  return picture.levels[static_cast<std::size_t>(y) * picture.width + x];
}

// Strokes of `level` as 12 px text has them: bars 2 px wide and 10 tall, 4
// apart, in a line starting at x, y.
void Strokes(GreyPicture& picture, std::int32_t x, std::int32_t y, std::uint8_t level) {
  constexpr int kStrokes = 8;
  for (int i = 0; i < kStrokes; ++i) Fill(picture, {x + i * 6, y, 2, 10}, level);
}

TEST(GroundWindow, IsAFewTextHeightsWideOddAndWithinItsBounds) {
  const struct {
    int textHeight;
    int side;
  } cases[] = {
      {0, 0},   {-5, 0},  {1, kLeastGroundWindow}, {7, kLeastGroundWindow},  {12, 25},
      {16, 33}, {40, 81}, {60, kMostGroundWindow}, {500, kMostGroundWindow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroundWindow(c.textHeight), c.side) << c.textHeight << " px text";
    if (c.side > 0) {
      EXPECT_EQ(GroundWindow(c.textHeight) % 2, 1) << c.textHeight << " px text";
    }
  }
}

struct Probe {
  std::int32_t x;
  std::int32_t y;
  std::uint8_t level;
};

struct GroundCase {
  const char* what;
  std::uint8_t ground;
  std::uint8_t ink;
  std::vector<std::pair<PixelRect, std::uint8_t>> blocks;
  // Levels after, besides the strokes keeping their contrast: the ground is
  // white behind dark text, black behind light text.
  std::vector<Probe> probes;
};

// A 200x120 page with a line of strokes at 120,60 beside its blocks: text
// 10 px tall, a window of 21.
TEST(EvenTheGround, MakesWideBlocksGroundAndKeepsTheTextsContrast) {
  const GroundCase cases[] = {
      {"a dark panel on the left beside dark text",
       kWhite,
       kBlack,
       {{{0, 0, 80, 120}, 32}},
       {{0, 0, kWhite}, {40, 60, kWhite}, {79, 119, kWhite}, {100, 60, kWhite}}},
      {"a dark toolbar above dark text",
       kWhite,
       kBlack,
       {{{0, 0, 200, 40}, 43}},
       {{0, 0, kWhite}, {199, 39, kWhite}, {100, 20, kWhite}, {100, 45, kWhite}}},
      {"a grey panel under the text: the text keeps its contrast to the panel",
       kWhite,
       kBlack,
       {{{100, 40, 100, 50}, 200}},
       {{110, 45, kWhite}, {199, 89, kWhite}, {50, 60, kWhite}}},
      {"a block narrower than the window is left as it is",
       kWhite,
       kBlack,
       {{{20, 20, 20, 20}, 40}},
       {{20, 20, 40}, {39, 39, 40}, {10, 10, kWhite}}},
      {"a light block beside light text on a dark ground",
       30,
       220,
       {{{0, 0, 80, 120}, 240}},
       {{0, 0, kBlack}, {40, 60, kBlack}, {79, 119, kBlack}, {100, 60, kBlack}}},
      {"a black panel on a dark ground beside light text",
       30,
       220,
       {{{0, 0, 80, 120}, kBlack}},
       {{0, 0, kBlack}, {40, 60, kBlack}, {100, 60, kBlack}}},
      {"a plain page is left as it is", kWhite, kBlack, {}, {{0, 0, kWhite}, {100, 60, kWhite}}},
  };
  for (const GroundCase& c : cases) {
    GreyPicture picture = Plain(200, 120, c.ground);
    for (const auto& [rect, level] : c.blocks) Fill(picture, rect, level);
    Strokes(picture, 120, 60, c.ink);
    const std::uint8_t groundUnderStrokes = At(picture, 122, 60);
    const GreyPicture before = picture;
    EvenTheGround(picture);
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(At(picture, probe.x, probe.y), probe.level)
          << c.what << " at " << probe.x << "," << probe.y;
    }
    // Each stroke differs from the ground between the strokes as before.
    const int contrastBefore = At(before, 120, 65) - groundUnderStrokes;
    EXPECT_EQ(At(picture, 120, 65) - At(picture, 122, 60), contrastBefore) << c.what;
    EXPECT_EQ(At(picture, 162, 69) - At(picture, 164, 69), contrastBefore) << c.what;
    if (c.blocks.empty()) {
      EXPECT_EQ(picture.levels, before.levels) << c.what;
    }
  }
}

TEST(EvenTheGround, KeepsTheThickStrokesOfAHeadingTwiceTheTextsHeight) {
  GreyPicture picture = Plain(200, 100, kWhite);
  Fill(picture, {0, 0, 60, 100}, 30);
  // A bold heading of 24 px: strokes 5 px wide, 22 tall.
  for (int i = 0; i < 5; ++i) Fill(picture, {80 + i * 12, 20, 5, 22}, kBlack);
  // Under it two lines of the smaller text the window is measured by.
  Strokes(picture, 80, 60, kBlack);
  Strokes(picture, 80, 80, kBlack);
  EvenTheGround(picture);
  EXPECT_EQ(At(picture, 30, 50), kWhite);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(At(picture, 82 + i * 12, 30), kBlack) << "stroke " << i;
}

TEST(EvenTheGround, LeavesAPictureWithoutTextOrTooSmallAsItIs) {
  GreyPicture blocks = Plain(100, 100, kWhite);
  Fill(blocks, {0, 0, 50, 100}, 20);
  const GreyPicture before = blocks;
  EvenTheGround(blocks);
  EXPECT_EQ(blocks.levels, before.levels) << "blocks without text";

  for (const auto& [width, height] : {std::pair{1, 40}, {40, 1}, {3, 2}}) {
    GreyPicture small = Plain(width, height, kWhite);
    small.levels.front() = kBlack;
    const GreyPicture kept = small;
    EvenTheGround(small);
    EXPECT_EQ(small.levels, kept.levels) << width << "x" << height;
  }
  GreyPicture empty;
  EvenTheGround(empty);
  EXPECT_TRUE(empty.levels.empty());
}

TEST(EvenTheGround, FindsDarkTextInALightWindowOverAMostlyBlackScreen) {
  // Black is the most frequent level, yet the text is dark on the window's
  // white: taken for light text, the window would be the ink.
  GreyPicture picture = Plain(300, 200, kBlack);
  Fill(picture, {100, 60, 120, 60}, kWhite);
  Strokes(picture, 110, 70, kBlack);
  Strokes(picture, 110, 95, kBlack);
  EvenTheGround(picture);
  for (const Probe& probe : std::vector<Probe>{{10, 10, kWhite},
                                               {150, 100, kWhite},
                                               {105, 65, kWhite},
                                               {110, 70, kBlack},
                                               {152, 104, kBlack},
                                               {299, 199, kWhite}}) {
    EXPECT_EQ(At(picture, probe.x, probe.y), probe.level) << probe.x << "," << probe.y;
  }
}

}  // namespace
}  // namespace morrowlin
