// SPDX-License-Identifier: MIT
#include "core/text_bands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morrowlin {
namespace {

// '#' marks a row or column with ink, 'W' a row with ink across a span
// three times as wide, '.' a blank one.
constexpr std::int32_t kSpan = 10;
// Rows written 'W' get this width in Spans, three times kSpan, so one wide line weighs as much as
// three narrow ones when the cases compare lines by their width.
constexpr std::int32_t kWideSpan = 30;

// Any character but '.' marks ink, so '#' and 'W' both count: "..##" gives false, false, true,
// true.
std::vector<bool> Marks(std::string_view text) {
  std::vector<bool> marks;
  for (const char c : text) marks.push_back(c != '.');
  return marks;
}

// Gives each row the width of its ink: 30 for 'W', 10 for '#' and 0 for a blank row, in the same
// order as Marks gives the rows.
std::vector<std::int32_t> Spans(std::string_view rows) {
  std::vector<std::int32_t> spans;
  for (const char c : rows) spans.push_back(c == 'W' ? kWideSpan : c == '#' ? kSpan : 0);
  return spans;
}

std::string Repeat(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// Rows and columns use the alphabet of Marks; a cut of 0 means the band is expected to be read
// whole.
struct CutCase {
  const char* what;
  std::string rows;
  std::string columns;
  int textHeight;
  std::int32_t cut;
};

// In the first case the eight lines start at rows 2, 10, …, 58; the gap after the fourth runs over
// rows 30 to 33, and its middle gives 32.
TEST(BandCutRow, CutsAcrossTheBlankRunThatSplitsTheWorkMostEvenly) {
  const std::string text = "..##########..";
  // Eight lines 4 rows tall, 4 rows apart, from row 2.
  const std::string eight = ".." + Repeat("####....", 7) + "####..";
  const CutCase cases[] = {
      {"eight even lines: the middle of the middle gap", eight, text, 4, 32},
      {"five wide lines over five narrow: the cut balances the lines' widths",
       ".." + Repeat("WWWW....", 5) + Repeat("####....", 4) + "####..", text, 4, 32},
      {"six small lines over six large: the cut balances ink rows, not rows",
       Repeat("###....", 6) + Repeat("#######....", 5) + "#######", text, 3, 62},
      {"the even cut would leave three lines above: four stay above",
       Repeat("#########....", 4) + Repeat("###....", 5) + "###", text, 3, 50},
      {"seven lines are read whole", ".." + Repeat("####....", 6) + "####..", text, 4, 0},
      {"gaps narrower than half the text are not cut", Repeat("######..", 7) + "######", text, 6,
       0},
      {"half the text's height is enough", Repeat("######...", 7) + "######", text, 6, 34},
      {"tiny text still needs two blank rows", Repeat("###.", 7) + "###" + "..." + eight, text, 1,
       42},
      {"no text", "..........", "..........", 0, 0},
      {"blocks side by side are read whole", eight, "..###........###..", 3, 0},
      {"a column gap narrower than two lines is a space", eight, "..###.....###..", 3, 32},
      {"blank columns at the sides are margins", eight, "..........####..........", 4, 32},
  };
  for (const CutCase& c : cases) {
    // The InkMap takes the rows, the columns and the row spans in that order; the message names
    // the case that failed.
    const InkMap ink{Marks(c.rows), Marks(c.columns), Spans(c.rows)};
    EXPECT_EQ(BandCutRow(ink, c.textHeight), c.cut) << c.what;
  }
}

}  // namespace
}  // namespace morrowlin
