// SPDX-License-Identifier: MIT
// The marks list: every change one step to undo and redo, the redo tail
// dropped by a new change, steps numbered in placing order however they
// come and go, and which mark a press is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/marks/marks.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

constexpr Colour kRed{0xFF, 0, 0};
constexpr Colour kBlue{0, 0, 0xFF};

Mark Box(int x0, int y0, int x1, int y1) {
  return Mark{MarkKind::Rectangle, {{x0, y0}, {x1, y1}}, kRed, 2, "", 0};
}
Mark StepAt(int x, int y) { return Mark{MarkKind::Step, {{x, y}}, kRed, 2, "", 0}; }

// The list in short: "R" for a rectangle, "S<n>" for a step, "*" after a
// mark that is not red, "+dx" for a rectangle moved right of 10.
std::string Summary(const Marks& marks) {
  std::string out;
  for (const Mark& m : marks.List()) {
    if (!out.empty()) out += ' ';
    if (m.kind == MarkKind::Step) {
      out += "S" + std::to_string(m.step);
    } else {
      out += "R";
      if (m.points[0].x != 10) out += "+" + std::to_string(m.points[0].x - 10);
    }
    if (m.colour != kRed) out += "*";
  }
  return out;
}

struct UndoCase {
  const char* what;
  std::vector<std::string> actions;
  std::string expected;
};

class MarksUndo : public ::testing::TestWithParam<UndoCase> {};

// Actions: "rect", "step", "undo", "redo", "del<i>", "move<i>", "blue<i>".
TEST_P(MarksUndo, LeavesTheListAsExpected) {
  Marks marks;
  for (const std::string& action : GetParam().actions) {
    if (action == "rect") {
      marks.Add(Box(10, 10, 30, 30));
    } else if (action == "step") {
      marks.Add(StepAt(50, 50));
    } else if (action == "undo") {
      marks.Undo();
    } else if (action == "redo") {
      marks.Redo();
    } else {
      const std::size_t i = static_cast<std::size_t>(action.back() - '0');
      const std::string verb = action.substr(0, action.size() - 1);
      if (verb == "del") {
        marks.Delete(i);
      } else if (verb == "move") {
        marks.Change(i, MovedBy(marks.List()[i], 5, 0));
      } else if (verb == "blue") {
        Mark recoloured = marks.List()[i];
        recoloured.colour = kBlue;
        marks.Change(i, recoloured);
      }
    }
  }
  EXPECT_EQ(Summary(marks), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MarksUndo,
    ::testing::Values(
        UndoCase{"steps in placing order", {"step", "rect", "step", "step"}, "S1 R S2 S3"},
        UndoCase{"undo takes the last back", {"rect", "step", "undo"}, "R"},
        UndoCase{"undo and redo without end",
                 {"rect", "step", "undo", "undo", "undo", "redo", "redo", "redo"},
                 "R S1"},
        UndoCase{
            "a new change drops the redo tail", {"rect", "step", "undo", "step", "redo"}, "R S1"},
        UndoCase{"deleting a step renumbers", {"step", "step", "step", "del1"}, "S1 S2"},
        UndoCase{"undoing the delete puts it back with its number",
                 {"step", "step", "step", "del0", "undo"},
                 "S1 S2 S3"},
        UndoCase{
            "a step added after a delete is the next", {"step", "step", "del0", "step"}, "S1 S2"},
        UndoCase{"a move is one step", {"rect", "move0", "move0", "undo"}, "R+5"},
        UndoCase{"a recolour is one step", {"rect", "blue0", "undo", "redo"}, "R*"},
        UndoCase{"undoing every edit gives the mark back",
                 {"rect", "move0", "blue0", "undo", "undo"},
                 "R"},
        UndoCase{"undoing a delete of an edited mark", {"rect", "blue0", "del0", "undo"}, "R*"},
        UndoCase{"everything undone leaves nothing",
                 {"rect", "step", "del0", "undo", "undo", "undo"},
                 ""}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

TEST(Marks, AChangeThatChangesNothingIsNoStep) {
  Marks marks;
  marks.Add(Box(10, 10, 30, 30));
  EXPECT_FALSE(marks.Change(0, marks.List()[0]));
  EXPECT_FALSE(marks.Change(3, Box(0, 0, 1, 1)));
  EXPECT_FALSE(marks.Delete(3));
  ASSERT_TRUE(marks.Undo());
  EXPECT_TRUE(marks.Empty());
  EXPECT_FALSE(marks.Undo());
  EXPECT_TRUE(marks.CanRedo());
}

TEST(Marks, APressFindsTheTopmostMarkItIsOn) {
  Marks marks;
  marks.Add(Box(10, 10, 100, 100));
  marks.Add(Mark{MarkKind::Line, {{0, 50}, {200, 50}}, kRed, 4, "", 0});
  marks.Add(StepAt(150, 150));
  EXPECT_EQ(marks.HitTest({60, 52}, 3), 1U);             // the line over the box
  EXPECT_EQ(marks.HitTest({60, 60}, 3), 0U);             // the box alone
  EXPECT_EQ(marks.HitTest({150, 40}, 3), std::nullopt);  // 10 px off the line
  EXPECT_EQ(marks.HitTest({150, 45}, 3), 1U);            // half the width and the grab away
  EXPECT_EQ(marks.HitTest({160, 150}, 3), 2U);           // within the circle
  EXPECT_EQ(marks.HitTest({300, 300}, 3), std::nullopt);
}

// What the window paints again when the marks change: enough to cover every
// pixel that differs, and for a stroke being drawn no more than its new end.
TEST(ChangedMarkAreas, CoverWhatChangedAndOnlyTheNewEndOfAGrowingStroke) {
  const auto covers = [](const std::vector<PixelRect>& areas, const PixelRect& r) {
    for (const PixelRect& a : areas) {
      if (a.x <= r.x && a.y <= r.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h) {
        return true;
      }
    }
    return false;
  };
  const Mark box = Box(10, 10, 50, 40);
  EXPECT_TRUE(ChangedMarkAreas({box}, {box}).empty());
  // Added, taken away: the mark's bounds.
  EXPECT_TRUE(covers(ChangedMarkAreas({}, {box}), BoundsOf(box)));
  EXPECT_TRUE(covers(ChangedMarkAreas({box}, {}), BoundsOf(box)));
  // Moved: where it was and where it is.
  const Mark moved = Box(110, 10, 150, 40);
  const auto movedAreas = ChangedMarkAreas({box}, {moved});
  EXPECT_TRUE(covers(movedAreas, BoundsOf(box)));
  EXPECT_TRUE(covers(movedAreas, BoundsOf(moved)));
  // A step taken back renumbers the next: both are painted again.
  const Mark one = StepAt(20, 20);
  Mark two = StepAt(80, 20);
  two.step = 2;
  Mark renumbered = two;
  renumbered.step = 1;
  EXPECT_TRUE(covers(ChangedMarkAreas({one, two}, {renumbered}), BoundsOf(two)));

  // A long pen stroke given one more point: a small area around its end,
  // holding the last segment before and after.
  Mark pen{MarkKind::Pen, {}, kRed, 4, "", 0};
  for (int i = 0; i <= 100; ++i) pen.points.push_back(Point{i * 30, i * 20});
  Mark longer = pen;
  longer.points.back() = Point{2990, 1990};  // a smoothed stroke moves its last point
  longer.points.push_back(Point{3030, 2020});
  const auto strokeAreas = ChangedMarkAreas({box, pen}, {box, longer});
  ASSERT_EQ(strokeAreas.size(), 1U);
  EXPECT_LE(strokeAreas[0].w, 120);
  EXPECT_LE(strokeAreas[0].h, 80);
  EXPECT_TRUE(covers(strokeAreas, PixelRect{2970, 1980, 60, 40}));
  // Another colour is not growth: all of it.
  Mark recoloured = longer;
  recoloured.colour = kBlue;
  EXPECT_TRUE(covers(ChangedMarkAreas({longer}, {recoloured}), BoundsOf(longer)));
}

}  // namespace
}  // namespace morrowlin
