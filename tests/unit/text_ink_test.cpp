// SPDX-License-Identifier: MIT
#include "core/text_ink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grey_pictures.h"

namespace morrowlin {
namespace {

using test_pictures::Blank;
using test_pictures::Fill;

std::vector<bool> Span(std::size_t size, std::size_t from, std::size_t to) {
  std::vector<bool> marks(size);
  for (std::size_t i = from; i < to; ++i) marks[i] = true;
  return marks;
}

TEST(BackgroundLevel, IsTheMostFrequentLevel) {
  GreyPicture picture = Blank(10, 10, 200);
  Fill(picture, 0, 0, 10, 4, 30);
  EXPECT_EQ(BackgroundLevel(picture), 200);
  Fill(picture, 0, 4, 10, 2, 30);
  EXPECT_EQ(BackgroundLevel(picture), 30) << "the dark part now covers most of it";
  EXPECT_EQ(BackgroundLevel(GreyPicture{}), 0);
}

TEST(FindInk, MarksTextRowsAndColumnsButNotBordersOrShading) {
  // Text at rows 5-9 and columns 3-11 of a light picture, a frame's side in
  // column 0, and shading too faint to be ink in rows 14-15.
  GreyPicture picture = Blank(16, 20, 240);
  Fill(picture, 3, 5, 9, 5, 20);
  Fill(picture, 0, 0, 1, 20, 20);
  Fill(picture, 0, 14, 16, 2, 240 - kInkContrast + 1);
  const InkMap ink = FindInk(picture);
  EXPECT_EQ(ink.rows, Span(20, 5, 10));
  EXPECT_EQ(ink.columns, Span(16, 3, 12));
  std::vector<std::int32_t> spans(20, 0);
  for (int y = 5; y < 10; ++y) spans[y] = 9;
  EXPECT_EQ(ink.spans, spans) << "the frame's side is not in the span";

  // Light text on dark is found the same.
  GreyPicture dark = Blank(16, 20, 25);
  Fill(dark, 3, 5, 9, 5, 230);
  EXPECT_EQ(FindInk(dark).rows, Span(20, 5, 10));

  EXPECT_TRUE(FindInk(GreyPicture{}).rows.empty());
}

}  // namespace
}  // namespace morrowlin
