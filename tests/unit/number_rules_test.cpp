// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "core/number_rules.h"
#include "core/twips.h"

namespace morrowlin {
namespace {

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    double rounded;
  } cases[] = {{2.5, 2},   {3.5, 4},  {0.5, 0},   {1.5, 2},        {-2.5, -2},
               {-3.5, -4}, {2.49, 2}, {2.51, 3},  {-0.4, 0},       {12.5, 12},
               {13.5, 14}, {7, 7},    {-1.5, -2}, {32767.5, 32768}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// A decimal is rounded half to even (12.5 to 12, 13.5 to 14), surrounding blanks are allowed and
// exponents are read. Text that is empty, partly numeric, hex, inf or nan gives nullopt. Any value
// that leaves 32 bits after rounding also gives nullopt, such as 2147483647.5 to 2147483648.
TEST(ParseInt32, ConvertsStoredNumberTexts) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"12.5", 12},
      {"13.5", 14},
      {"0", 0},
      {"-45", -45},
      {"+8", 8},
      {" 7 ", 7},
      {"\t9", 9},
      {"32767", 32767},
      {"-32768", -32768},
      {"-32768.5", -32768},
      {"1e3", 1000},
      {".5", 0},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"40000", 40000},
      {"-32769", -32769},
      {"32767.5", 32768},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483647.5", std::nullopt},
      {"-2147483649", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"-", std::nullopt},
      {"1e", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

// Each value is divided by 15 twips a pixel, then left and top get 1 and width and height lose 2,
// and the result is rounded half to even: 150 / 15 + 1 = 11 and 300 / 15 - 2 = 18. Zero gives a
// negative size; nothing is clamped.
TEST(SelectionToPixels, TakesTheInsideOfTheOnePixelBorder) {
  const struct {
    double left, top, width, height;
    PixelRect pixels;
  } cases[] = {
      {150, 75, 300, 150, {11, 6, 18, 8}},
      {0, 0, 0, 0, {1, 1, -2, -2}},
      {1500, 750, 3030, 1530, {101, 51, 200, 100}},
      // Rounded after the offset: 37.5 / 15 + 1 = 3.5 -> 4, 52.5 / 15 + 1 = 4.5 -> 4,
      // 67.5 / 15 - 2 = 2.5 -> 2, 82.5 / 15 - 2 = 3.5 -> 4.
      {37.5, 52.5, 67.5, 82.5, {4, 4, 2, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionToPixels(c.left, c.top, c.width, c.height), c.pixels)
        << c.left << "," << c.top << " " << c.width << "x" << c.height;
  }
}

// The inverse is left = (x - 1) * 15 and width = (w + 2) * 15; for example, x -150 gives -151 * 15
// = -2265. The overflow rows go just past int32, such as (143165578 - 1) * 15 = 2147483655.
TEST(PixelsToSelection, GivesTheOutlineThatSelectionToPixelsReadsBack) {
  const struct {
    PixelRect pixels;
    std::optional<SelectionTwips> twips;
  } cases[] = {
      {{11, 6, 18, 8}, SelectionTwips{150, 75, 300, 150}},
      {{101, 51, 200, 100}, SelectionTwips{1500, 750, 3030, 1530}},
      // Left of and above the primary monitor.
      {{-150, -10, 100, 50}, SelectionTwips{-2265, -165, 1530, 780}},
      // 15 twips a pixel: a value past 143 million pixels leaves 32 bits.
      {{143165578, 0, 1, 1}, std::nullopt},
      {{0, -143165576, 1, 1}, std::nullopt},
      {{0, 0, 143165576, 1}, std::nullopt},
      {{0, 0, 1, 143165576}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto twips = PixelsToSelection(c.pixels);
    EXPECT_EQ(twips, c.twips) << c.pixels.x << "," << c.pixels.y;
    // The round trip is checked only where the outline fits in 32 bits.
    if (twips) {
      EXPECT_EQ(SelectionToPixels(twips->left, twips->top, twips->width, twips->height), c.pixels);
    }
  }
}

}  // namespace
}  // namespace morrowlin
