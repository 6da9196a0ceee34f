// SPDX-License-Identifier: MIT
#include "core/text_enlargement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grey_pictures.h"

namespace morrowlin {
namespace {

constexpr std::uint8_t kPaper = 240;
constexpr std::uint8_t kInk = 20;

GreyPicture Blank(std::int32_t width, std::int32_t height, std::uint8_t level = kPaper) {
  return test_pictures::Blank(width, height, level);
}

using test_pictures::Fill;

// Lines of "text": blocks of ink `height` rows tall, with gaps between them.
GreyPicture Lines(int count, int height, std::uint8_t paper = kPaper, std::uint8_t ink = kInk) {
  GreyPicture picture = Blank(200, count * height * 2 + 10, paper);
  for (int line = 0; line < count; ++line)
    Fill(picture, 10, 5 + line * height * 2, 150, height, ink);
  return picture;
}

TEST(TextHeight, IsTheRunOfInkRowsAQuarterUpFromTheShortest) {
  EXPECT_EQ(TextHeight(Lines(3, 16)), 16);
  EXPECT_EQ(TextHeight(Lines(1, 24)), 24);
  // Light text on a dark ground reads the same.
  EXPECT_EQ(TextHeight(Lines(4, 12, 30, 230)), 12);
  // Most lines decide, not the one title.
  GreyPicture mixed = Lines(5, 14);
  Fill(mixed, 10, mixed.height - 40, 150, 36, kInk);
  EXPECT_EQ(TextHeight(mixed), 14);
  // Three large lines over three small ones: the small ones decide.
  GreyPicture page = Blank(200, 200);
  for (int line = 0; line < 3; ++line) Fill(page, 10, 5 + line * 40, 150, 25, kInk);
  for (int line = 0; line < 3; ++line) Fill(page, 10, 125 + line * 25, 150, 16, kInk);
  EXPECT_EQ(TextHeight(page), 16);
}

TEST(TextHeight, LeavesOutWhatIsNotText) {
  EXPECT_EQ(TextHeight(Blank(100, 50)), 0) << "a blank picture";
  EXPECT_EQ(TextHeight(GreyPicture{}), 0) << "an empty picture";
  // Faint shading is no ink.
  GreyPicture faint = Lines(3, 16, kPaper, kPaper - kInkContrast + 1);
  EXPECT_EQ(TextHeight(faint), 0);
  // Rules two rows thick between the lines are not lines of text.
  GreyPicture ruled = Lines(3, 16);
  for (int y : {2, 28, 95}) Fill(ruled, 0, y, 200, 2, kInk);
  EXPECT_EQ(TextHeight(ruled), 16);
  // A frame's sides run through every row; they must not join the lines.
  GreyPicture framed = Lines(3, 16);
  Fill(framed, 0, 0, 2, framed.height, kInk);
  Fill(framed, 198, 0, 2, framed.height, kInk);
  EXPECT_EQ(TextHeight(framed), 16);
}

struct FactorCase {
  int textHeight;
  std::int32_t width;
  std::int32_t height;
  int factor;
};

TEST(EnlargementFactor, EnlargesSmallTextWithinTheLimits) {
  const FactorCase cases[] = {
      {0, 1000, 600, 1},  // no text found: nothing to gain
      {8, 1000, 600, 4},   {9, 1000, 600, 4},  {10, 1000, 600, 3}, {16, 1000, 600, 3},
      {19, 1000, 600, 3},  {20, 1000, 600, 1}, {24, 1000, 600, 1}, {60, 1000, 600, 1},
      {16, 12000, 100, 2},  // three times as wide passes the engine's 32767
      {16, 20000, 100, 1},  // even twice does
      {8, 2000, 1000, 2},   // four times: 32 million pixels, three: 18, more than may be held
      {16, 2048, 2049, 1},  // twice: just over 16 Mi pixels
      {16, 2048, 2048, 2},  // twice: exactly 16 Mi
      {16, 1365, 1365, 3},  // three times: just under
      {16, 1366, 1366, 2},  // three times: just over
      {16, 0, 600, 1},     {16, 1000, -1, 1},  {-5, 1000, 600, 1},
  };
  for (const FactorCase& c : cases) {
    EXPECT_EQ(EnlargementFactor(c.textHeight, c.width, c.height), c.factor)
        << c.textHeight << " px text in " << c.width << "x" << c.height;
  }
}

TEST(Enlarge, MakesEachPixelABlockAndBlendsOnlyAtEdges) {
  GreyPicture picture = Blank(4, 2, 200);
  Fill(picture, 2, 0, 2, 2, 0);
  const GreyPicture large = Enlarge(picture, 3);
  ASSERT_EQ(large.width, 12);
  ASSERT_EQ(large.height, 6);
  ASSERT_EQ(large.levels.size(), 72u);
  for (int y = 0; y < 6; ++y) {
    const auto at = [&](int x) { return large.levels[static_cast<std::size_t>(y) * 12 + x]; };
    // Away from the edge the level is the pixel's own; the picture's own
    // borders are not blended with anything outside it.
    EXPECT_EQ(at(0), 200);
    EXPECT_EQ(at(3), 200);
    EXPECT_EQ(at(8), 0);
    EXPECT_EQ(at(11), 0);
    // Across the edge the levels fall step by step.
    EXPECT_GT(at(5), at(6));
    EXPECT_GT(at(6), at(7));
    EXPECT_LT(at(5), 200);
    EXPECT_GT(at(6), 0);
  }
}

TEST(Enlarge, KeepsAPictureThatIsNotEnlarged) {
  GreyPicture picture = Lines(1, 16);
  EXPECT_EQ(Enlarge(picture, 1).levels, picture.levels);
  EXPECT_EQ(Enlarge(picture, 0).levels, picture.levels);
}

TEST(Enlarge, KeepsTheMeasuredTextHeightInProportion) {
  const GreyPicture large = Enlarge(Lines(3, 14), 2);
  EXPECT_NEAR(TextHeight(large), 28, 1);
}

}  // namespace
}  // namespace morrowlin
