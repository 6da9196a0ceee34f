// SPDX-License-Identifier: MIT
// What the overlay window paints again when its scene changes: every pixel
// that may differ, each rectangle once, and nothing that stays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "capture/overlay/overlay_repaint.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

// In one order, so that lists are compared whatever order they were made in.
std::vector<PixelRect> Sorted(std::vector<PixelRect> areas) {
  std::sort(areas.begin(), areas.end(), [](const PixelRect& l, const PixelRect& r) {
    return std::tie(l.x, l.y, l.w, l.h) < std::tie(r.x, r.y, r.w, r.h);
  });
  return areas;
}

OverlayScene Chosen(const PixelRect& picture) {
  OverlayScene scene;
  scene.selection = picture;
  scene.dimming = Dimming{picture, kDimmedAlpha};
  return scene;
}

// Five-pixel squares on the outline {99, 99, right - 98, 142}: its corners
// and the middles of its sides.
std::array<PixelRect, 8> Handles(int middleX, int right) {
  const auto square = [](int x, int y) { return PixelRect{x - 2, y - 2, 5, 5}; };
  return {square(99, 99),     square(middleX, 99), square(right, 99),    square(99, 119),
          square(right, 119), square(99, 140),     square(middleX, 140), square(right, 140)};
}

Mark Pen(std::vector<Point> points) {
  return Mark{MarkKind::Pen, std::move(points), Colour{0xFF, 0, 0}, 4, "", 0};
}

TextBoxScene Typed(int width) {
  return TextBoxScene{Point{50, 60}, "ab", 18, Colour{0xFF, 0, 0}, PixelRect{50, 60, width, 16}};
}

struct RepaintCase {
  std::string name;
  OverlayScene before;
  OverlayScene after;
  unsigned changed;
  Repaint expected;
};

std::vector<RepaintCase> Cases() {
  std::vector<RepaintCase> cases;

  // The rectangle moved by (10, 5): the clear part's two L-shaped rims, both
  // red outlines edge by edge, and the label where it was and where it is.
  {
    OverlayScene before = Chosen({100, 100, 50, 40});
    before.label = OverlayLabel{"50 × 40", {99, 80, 60, 20}};
    OverlayScene after = Chosen({110, 105, 50, 40});
    after.label = OverlayLabel{"50 × 40", {109, 85, 60, 20}};
    cases.push_back({"RectangleMoved", before, after, kSelectionPart | kDimmingPart | kLabelPart,
                     Repaint{false,
                             {{100, 100, 50, 5},
                              {100, 105, 10, 35},
                              {110, 140, 50, 5},
                              {150, 105, 10, 35},
                              {99, 99, 52, 1},
                              {99, 140, 52, 1},
                              {99, 99, 1, 42},
                              {150, 99, 1, 42},
                              {109, 104, 52, 1},
                              {109, 145, 52, 1},
                              {109, 104, 1, 42},
                              {160, 104, 1, 42},
                              {99, 80, 60, 20},
                              {109, 85, 60, 20}}}});
  }

  // The right handle dragged 10 px out: the strip the clear part gained,
  // the outline's edges (the left one stays and is painted once), and the
  // handles, of which the three on the left stay where they were.
  {
    OverlayScene before = Chosen({100, 100, 50, 40});
    before.handles = Handles(124, 150);
    OverlayScene after = Chosen({100, 100, 60, 40});
    after.handles = Handles(129, 160);
    cases.push_back(
        {"HandleDragged", before, after, kSelectionPart | kHandlesPart | kDimmingPart,
         Repaint{false, {{150, 100, 10, 40}, {99, 99, 52, 1}, {99, 140, 52, 1}, {99, 99, 1, 42},
                         {150, 99, 1, 42},   {99, 99, 62, 1}, {99, 140, 62, 1}, {160, 99, 1, 42},
                         {97, 97, 5, 5},     {122, 97, 5, 5}, {148, 97, 5, 5},  {97, 117, 5, 5},
                         {148, 117, 5, 5},   {97, 138, 5, 5}, {122, 138, 5, 5}, {148, 138, 5, 5},
                         {127, 97, 5, 5},    {158, 97, 5, 5}, {158, 117, 5, 5}, {127, 138, 5, 5},
                         {158, 138, 5, 5}}}});
  }

  // A pen stroke given a point: the area around its new end alone (the
  // last segment before and after, the pen's reach and the smoothed edge).
  {
    OverlayScene before = Chosen({0, 0, 200, 200});
    before.marks = {Pen({{10, 10}, {20, 10}})};
    OverlayScene after = before;
    after.marks = {Pen({{10, 10}, {20, 10}, {30, 15}})};
    cases.push_back({"StrokeGrows", before, after, kMarksPart, Repaint{false, {{16, 6, 19, 14}}}});
  }

  // Text typed wider: its frame where it was and where it is; the marks,
  // unchanged, paint nothing.
  {
    OverlayScene before = Chosen({0, 0, 200, 200});
    before.marks = {Pen({{10, 10}, {20, 10}})};
    before.textBox = Typed(20);
    OverlayScene after = before;
    after.textBox = Typed(30);
    cases.push_back({"TextTypedWider", before, after, kMarksPart,
                     Repaint{false, {{47, 57, 27, 24}, {47, 57, 37, 24}}}});
  }

  // A stronger dimming changes every pixel outside the clear part.
  {
    OverlayScene before = Chosen({100, 100, 50, 40});
    before.dimming.alpha = kLightlyDimmedAlpha;
    const OverlayScene after = Chosen({100, 100, 50, 40});
    cases.push_back({"DimmingStronger", before, after, kDimmingPart, Repaint{true, {}}});
  }

  // The first clear part, at the same strength: all of it too.
  {
    OverlayScene before;
    before.dimming = Dimming{std::nullopt, kDimmedAlpha};
    const OverlayScene after = Chosen({100, 100, 50, 40});
    cases.push_back(
        {"ClearPartAppears", before, after, kDimmingPart | kSelectionPart, Repaint{true, {}}});
  }

  // The toolbar is a window of its own and the pointer no pixels of this
  // one: nothing is painted again.
  {
    const OverlayScene before = Chosen({100, 100, 50, 40});
    OverlayScene after = before;
    after.toolbar = ToolbarLayout{{110, 142, 80, 24}, {{112, 144, 20, 20}}};
    after.pointer = PointerShape::Move;
    cases.push_back({"ToolbarAppears", before, after, kToolbarPart | kPointerPart, Repaint{}});
  }

  // The magnifier followed the pointer: its old and new place, and not the
  // rectangle, which did not change.
  {
    OverlayScene before = Chosen({100, 100, 50, 40});
    before.magnifier = MagnifierScene{MagnifierLayout{{200, 200, 120, 156}, {}, {}, {}, {}, {}},
                                      "(180, 180)", "#102030"};
    OverlayScene after = before;
    after.magnifier = MagnifierScene{MagnifierLayout{{210, 203, 120, 156}, {}, {}, {}, {}, {}},
                                     "(190, 183)", "#405060"};
    cases.push_back({"MagnifierMoves", before, after, kMagnifierPart,
                     Repaint{false, {{200, 200, 120, 156}, {210, 203, 120, 156}}}});
  }

  // The window under the pointer changed: both candidates' outlines.
  {
    OverlayScene before;
    before.candidate = Candidate{CandidateKind::Monitor, {0, 0, 100, 50}, 0};
    OverlayScene after;
    after.candidate = Candidate{CandidateKind::Monitor, {10, 10, 30, 20}, 0};
    cases.push_back({"CandidateChanges", before, after, kCandidatePart,
                     Repaint{false,
                             {{-1, -1, 102, 1},
                              {-1, 50, 102, 1},
                              {-1, -1, 1, 52},
                              {100, -1, 1, 52},
                              {9, 9, 32, 1},
                              {9, 30, 32, 1},
                              {9, 9, 1, 22},
                              {40, 9, 1, 22}}}});
  }
  return cases;
}

TEST(RepaintFor, PaintsWhatChangedWhereItWasAndWhereItIs) {
  for (const RepaintCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Repaint repaint = RepaintFor(c.before, c.after, c.changed);
    EXPECT_EQ(repaint.everything, c.expected.everything);
    EXPECT_EQ(Sorted(repaint.areas), Sorted(c.expected.areas));
  }
}

TEST(EitherButNotBoth, GivesTheRimsTheRectanglesDoNotShare) {
  struct Case {
    std::string name;
    PixelRect a;
    PixelRect b;
    std::vector<PixelRect> expected;
  };
  const std::vector<Case> cases = {
      {"Same", {3, 4, 10, 10}, {3, 4, 10, 10}, {}},
      {"Apart", {0, 0, 10, 10}, {20, 0, 5, 5}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
      {"OneWithin",
       {0, 0, 10, 10},
       {2, 3, 4, 5},
       {{0, 0, 10, 3}, {0, 8, 10, 2}, {0, 3, 2, 5}, {6, 3, 4, 5}}},
      {"Touching", {0, 0, 10, 10}, {10, 0, 10, 10}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
      {"OneEmpty", {5, 5, 0, 7}, {0, 0, 4, 4}, {{0, 0, 4, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sorted(EitherButNotBoth(c.a, c.b)), Sorted(c.expected));
  }
}

// Every pair of small rectangles in a few pixels, pixel by pixel: each pixel
// in exactly one of the two lies in exactly one rectangle given, any other
// in none.
TEST(EitherButNotBoth, CoversEachDifferingPixelExactlyOnce) {
  std::vector<PixelRect> rects;
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      for (int w = 0; w < 4; ++w) {
        for (int h = 0; h < 4; ++h) rects.push_back(PixelRect{x, y, w, h});
      }
    }
  }
  for (const PixelRect& a : rects) {
    for (const PixelRect& b : rects) {
      const std::vector<PixelRect> areas = EitherButNotBoth(a, b);
      for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
          const Point p{x, y};
          int covering = 0;
          for (const PixelRect& area : areas) covering += Holds(area, p) ? 1 : 0;
          const int wanted = Holds(a, p) != Holds(b, p) ? 1 : 0;
          ASSERT_EQ(covering, wanted)
              << "a {" << a.x << ',' << a.y << ',' << a.w << ',' << a.h << "} b {" << b.x << ','
              << b.y << ',' << b.w << ',' << b.h << "} at " << x << ',' << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace morrowlin
