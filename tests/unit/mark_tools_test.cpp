// SPDX-License-Identifier: MIT
// Each tool's mark from a press, moves and a release, Shift where it
// matters; the text box's typing; the mosaic's blocks from known pixels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "capture/marks/mark_tools.h"
#include "capture/marks/mosaic.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

// Every draft below is given this colour, and the tool-key test expects it to be the first colour
// of the palette.
constexpr Colour kRed{0xFF, 0, 0};

// One gesture with one tool and the mark it should give. The path's first point is the press, its
// last is the release and any points between are moves. When points is nullopt, Finish must give
// no mark and width is not checked. Otherwise width is the mark's width: the style's 4 for most
// tools, but for the mosaic a block size that follows the dpi.
struct DraftCase {
  const char* what;
  MarkKind kind;
  std::vector<Point> path;  // the press, the moves, the release
  bool shift;
  int dpi;
  std::optional<std::vector<Point>> points;  // nothing: no mark
  int width;
};

class ToolDrafts : public ::testing::TestWithParam<DraftCase> {};

// Starts the draft at the press, feeds each middle point to MoveTo with the case's Shift, and
// finishes at the release with the same Shift.
TEST_P(ToolDrafts, GiveTheMark) {
  const DraftCase& c = GetParam();
  MarkDraft draft(c.kind, c.path.front(), MarkStyle{kRed, 4, c.dpi});
  // The bound i + 1 < size leaves out both ends, so a two-point path makes no MoveTo call at all.
  for (std::size_t i = 1; i + 1 < c.path.size(); ++i) draft.MoveTo(c.path[i], c.shift);
  const std::optional<Mark> mark = draft.Finish(c.path.back(), c.shift);
  // A case that expects no mark checks only that, because its width field means nothing.
  if (!c.points) {
    EXPECT_EQ(mark, std::nullopt) << c.what;
    return;
  }
  ASSERT_TRUE(mark) << c.what;
  EXPECT_EQ(mark->kind, c.kind) << c.what;
  EXPECT_EQ(mark->points, *c.points) << c.what;
  EXPECT_EQ(mark->width, c.width) << c.what;
  EXPECT_EQ(mark->colour, kRed) << c.what;
}

using P = std::vector<Point>;
// Corners come back top-left first whichever way the drag went, as with 50,60 to 20,10. With
// Shift, 10,10 to 40,25 takes the longer side, 30, for both sides, giving 40,40; 50,50 to 45,20
// gives a 30 square reaching up and left to 20,20. A Shift line snaps 30,10 to level and -5,-40 to
// upright, keeping the longer offset; 30,-20 becomes 25,-25, the mean of 30 and 20. The pen keeps
// its ends and evens out the zigzag between them (6, 0, 6 become 2, 4, 2). Mosaic blocks are 8 at
// 96 dpi and 12 at 144.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolDrafts,
    ::testing::Values(
        DraftCase{"rectangle dragged up-left",
                  MarkKind::Rectangle,
                  {{50, 60}, {30, 40}, {20, 10}},
                  false,
                  96,
                  P{{20, 10}, {50, 60}},
                  4},
        DraftCase{"rectangle with Shift keeps a square on the longer side",
                  MarkKind::Rectangle,
                  {{10, 10}, {40, 25}},
                  true,
                  96,
                  P{{10, 10}, {40, 40}},
                  4},
        DraftCase{"square towards the top-left",
                  MarkKind::Rectangle,
                  {{50, 50}, {45, 20}},
                  true,
                  96,
                  P{{20, 20}, {50, 50}},
                  4},
        DraftCase{"ellipse with Shift keeps a circle",
                  MarkKind::Ellipse,
                  {{10, 10}, {18, 40}},
                  true,
                  96,
                  P{{10, 10}, {40, 40}},
                  4},
        DraftCase{"ellipse without Shift",
                  MarkKind::Ellipse,
                  {{10, 10}, {18, 40}},
                  false,
                  96,
                  P{{10, 10}, {18, 40}},
                  4},
        DraftCase{"a click draws no rectangle",
                  MarkKind::Rectangle,
                  {{10, 10}, {11, 11}},
                  false,
                  96,
                  std::nullopt,
                  0},
        DraftCase{"arrow's head at the release",
                  MarkKind::Arrow,
                  {{100, 100}, {50, 80}, {40, 70}},
                  false,
                  96,
                  P{{100, 100}, {40, 70}},
                  4},
        DraftCase{"line follows the pointer",
                  MarkKind::Line,
                  {{0, 0}, {30, 10}},
                  false,
                  96,
                  P{{0, 0}, {30, 10}},
                  4},
        DraftCase{"Shift: nearly level is level",
                  MarkKind::Line,
                  {{0, 0}, {30, 10}},
                  true,
                  96,
                  P{{0, 0}, {30, 0}},
                  4},
        DraftCase{"Shift: nearly upright is upright",
                  MarkKind::Line,
                  {{0, 0}, {-5, -40}},
                  true,
                  96,
                  P{{0, 0}, {0, -40}},
                  4},
        DraftCase{"Shift: nearly diagonal is 45 degrees",
                  MarkKind::Line,
                  {{0, 0}, {30, -20}},
                  true,
                  96,
                  P{{0, 0}, {25, -25}},
                  4},
        DraftCase{
            "a click draws no line", MarkKind::Line, {{5, 5}, {5, 5}}, false, 96, std::nullopt, 0},
        DraftCase{"pen smooths between its ends",
                  MarkKind::Pen,
                  {{0, 0}, {10, 6}, {20, 0}, {30, 6}, {40, 0}},
                  false,
                  96,
                  P{{0, 0}, {10, 2}, {20, 4}, {30, 2}, {40, 0}},
                  4},
        DraftCase{"a pen click is a dot", MarkKind::Pen, {{7, 7}, {7, 7}}, false, 96, P{{7, 7}}, 4},
        DraftCase{"marker is a path of the chosen width",
                  MarkKind::Marker,
                  {{0, 0}, {10, 0}, {20, 0}},
                  false,
                  96,
                  P{{0, 0}, {10, 0}, {20, 0}},
                  4},
        DraftCase{"mosaic blocks of 8 at 100 %",
                  MarkKind::Mosaic,
                  {{40, 40}, {10, 20}},
                  false,
                  96,
                  P{{10, 20}, {40, 40}},
                  8},
        DraftCase{"mosaic blocks of 12 at 150 %",
                  MarkKind::Mosaic,
                  {{0, 0}, {30, 30}},
                  false,
                  144,
                  P{{0, 0}, {30, 30}},
                  12},
        DraftCase{"a step where pressed, even if the pointer slid",
                  MarkKind::Step,
                  {{60, 60}, {62, 61}},
                  false,
                  96,
                  P{{60, 60}},
                  4},
        DraftCase{"a text is typed, never dragged",
                  MarkKind::Text,
                  {{10, 10}, {80, 40}},
                  false,
                  96,
                  std::nullopt,
                  0}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// Only the order of these sizes is checked, never their values. A marker stroke must be more than
// twice the chosen width, and fonts and step circles must grow as the width grows.
TEST(Marks, AMarkersStrokeIsWideAndItsStepsAndTextsGrowWithTheWidth) {
  EXPECT_GT(MarkerStrokeFor(2), 2 * 2);
  EXPECT_LT(FontPixelsFor(2), FontPixelsFor(4));
  EXPECT_LT(FontPixelsFor(4), FontPixelsFor(6));
  EXPECT_LT(StepRadiusFor(2), StepRadiusFor(6));
}

// The letters are listed in the same order as the rows of kMarkKinds, so letter i must choose the
// kind of row i. A letter that belongs to no tool gives nullopt.
TEST(ToolKeys, EachLetterChoosesItsTool) {
  const std::string letters = "REALPMTXN";
  for (std::size_t i = 0; i < kMarkKinds.size(); ++i) {
    EXPECT_EQ(KindForKey(letters[i]), kMarkKinds[i].kind);
  }
  EXPECT_EQ(KindForKey('Q'), std::nullopt);
  EXPECT_EQ(kMarkColours[0], kRed);
}

// Comparing addresses proves that KindRow hands back the table's own row. Each set insert fails on
// a repeat, so no two rows may share a key or a name.
TEST(MarkKinds, EachKindHasOneRowWithAKeyAndANameOfItsOwn) {
  std::set<int> keys;
  std::set<std::string> names;
  for (const MarkKindRow& row : kMarkKinds) {
    EXPECT_EQ(&KindRow(row.kind), &row) << row.name;
    EXPECT_TRUE(keys.insert(row.key).second) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
  }
  // Walks each enum value from 0 up to Step, so that every kind in that range must own a row.
  for (int i = 0; i <= static_cast<int>(MarkKind::Step); ++i) {
    const auto kind = static_cast<MarkKind>(i);
    EXPECT_EQ(KindRow(kind).kind, kind) << "the kind numbered " << i << " has no row";
  }
}

// typed holds UTF-16 chunks, each given to Type as one message, while expected is the UTF-8 text
// that Text() returns.
struct TypingCase {
  const char* what;
  std::vector<std::u16string> typed;  // one entry a message
  int backspaces;
  std::string expected;
};

class TextBoxTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TextBoxTyping, KeepsWholeCharacters) {
  TextBox box({5, 5}, MarkStyle{});
  for (const std::u16string& units : GetParam().typed) box.Type(units);
  for (int i = 0; i < GetParam().backspaces; ++i) box.Backspace();
  EXPECT_EQ(box.Text(), GetParam().expected) << GetParam().what;
}

// A surrogate pair split over two messages still joins into one character. Backspace takes the
// whole character: four UTF-8 bytes for the emoji, three for each Chinese one. Extra backspaces on
// an empty box do nothing. A lone low half, a high half followed by an ordinary letter, and CR,
// tab and backspace characters add nothing.
INSTANTIATE_TEST_SUITE_P(
    Input, TextBoxTyping,
    ::testing::Values(
        TypingCase{"letters one by one", {u"A", u"B", u"C"}, 0, "ABC"},
        TypingCase{"an input method's string at once", {u"A", u"你好"}, 0, "A你好"},
        TypingCase{"beyond the basic plane in one message", {u"\U0001F600x"}, 0, "\U0001F600x"},
        TypingCase{"beyond the basic plane in two halves", {u"\xD83D", u"\xDE00"}, 0, "\U0001F600"},
        TypingCase{"backspace takes the whole character", {u"a\U0001F600"}, 1, "a"},
        TypingCase{"backspace takes a Chinese character", {u"你好"}, 1, "你"},
        TypingCase{"backspace on nothing", {u"a"}, 3, ""},
        TypingCase{"a lone half and control characters type nothing",
                   {u"\xDE00", u"a", u"\xD83D", u"b", u"\r\t\x08"},
                   0,
                   "ab"}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// Finish gives no mark for a box that was never typed in or that was typed in and fully erased.
// The measure used here makes the width ten pixels per UTF-8 byte and the height the font size.
TEST(TextBox, AnEmptyTextLeavesNoMarkAndATextIsMeasured) {
  TextBox box({100, 200}, MarkStyle{kRed, 4, 96});
  const TextMeasure measure = [](const std::string& text, int font) {
    return PixelSize{static_cast<int>(text.size()) * 10, font};
  };
  EXPECT_EQ(box.Finish(measure), std::nullopt);
  box.Type(u"ab");
  box.Backspace();
  box.Backspace();
  EXPECT_EQ(box.Finish(measure), std::nullopt);
  box.Type(u"你");
  const std::optional<Mark> mark = box.Finish(measure);
  // The second point is the last pixel covered: 30 wide from x 100 ends at 129, and 24 high from y
  // 200 ends at 223.
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->kind, MarkKind::Text);
  EXPECT_EQ(mark->text, "你");
  // Three bytes measured at 10 each, letters 24 high for width 4.
  EXPECT_EQ(mark->points, (std::vector<Point>{{100, 200}, {129, 223}}));
}

// Pixels of a 4 x 3 picture placed at 10, 20: blue, green, red, unused.
std::vector<std::uint8_t> Bgrx(const std::vector<Colour>& colours) {
  std::vector<std::uint8_t> bits;
  // Colour fields are named red, green and blue, but each pixel is written as blue, green, red,
  // then a zero byte, which is the layout PixelView reads.
  for (const Colour& c : colours) bits.insert(bits.end(), {c.blue, c.green, c.red, 0});
  return bits;
}

// Means round half up. The top-left block holds two blacks and two whites, 510 per channel over
// four pixels, which is 127.5 and rounds to 128. The bottom row of blocks is one pixel high
// because the picture is only three rows tall.
TEST(Mosaic, EachBlockIsTheRoundedMeanOfItsPixelsCutAtTheEdges) {
  const Colour k{0, 0, 0};
  const Colour w{255, 255, 255};
  const Colour r{200, 10, 0};
  // clang-format off
  const std::vector<std::uint8_t> bits = Bgrx({
      k, w, r, r,
      w, k, r, r,
      k, k, w, r,
  });
  // clang-format on
  const PixelView view{{10, 20, 4, 3}, bits.data()};
  EXPECT_EQ(MosaicBlocks(view, {10, 20, 4, 3}, 2),
            (std::vector<MosaicBlock>{
                {{10, 20, 2, 2}, {128, 128, 128}},  // 510 / 4 rounds up
                {{12, 20, 2, 2}, {200, 10, 0}},
                {{10, 22, 2, 1}, {0, 0, 0}},
                {{12, 22, 2, 1}, {228, 133, 128}},  // (255 + 200) / 2, (255 + 10) / 2, 255 / 2
            }));
  // An area reaching beyond the picture is cut to it; the grid starts at the
  // area's corner.
  EXPECT_EQ(MosaicBlocks(view, {9, 19, 4, 4}, 3), (std::vector<MosaicBlock>{
                                                      {{10, 20, 2, 2}, {128, 128, 128}},
                                                      {{12, 20, 1, 2}, {200, 10, 0}},
                                                      {{10, 22, 2, 1}, {0, 0, 0}},
                                                      {{12, 22, 1, 1}, {255, 255, 255}},
                                                  }));
  // An area that lies wholly outside the picture gives no blocks at all.
  EXPECT_TRUE(MosaicBlocks(view, {100, 100, 5, 5}, 2).empty());
}

}  // namespace
}  // namespace morrowlin
