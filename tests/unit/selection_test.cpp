// SPDX-License-Identifier: MIT
// The chosen rectangle: which handle a press takes at 100 % and 150 %, drags
// that cross the opposite edge, moves kept on the screen, and the one-pixel
// key steps at the screen's edges.
#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/selection_box.h"
#include "core/twips.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

// Its outline runs along x = 99 and 300, y = 99 and 200.
constexpr PixelRect kPicture{100, 100, 200, 100};
// Selections are held inside this 1000 x 800 screen: a 200 x 100 picture moved far right and down
// stops at x = 1000 - 200 = 800 and y = 800 - 100 = 700.
constexpr PixelRect kScreen{0, 0, 1000, 800};

// One press to classify: the dpi it is made at, the pointer's point, and what HitTest must report
// for kPicture.
struct HandleCase {
  int dpi;
  Point point;
  SelectionHit expected;
};

class HandleHitTest : public ::testing::TestWithParam<HandleCase> {};

// Names each instance by its point alone; within each suite the points are all distinct, and the
// suite prefix keeps the two dpi values apart.
std::string HandleCaseName(const ::testing::TestParamInfo<HandleCase>& info) {
  const Point p = info.param.point;
  return "at_" + std::to_string(p.x) + "_" + std::to_string(p.y);
}

TEST_P(HandleHitTest, TakesTheHandleWithinTheScaledGrabDistance) {
  const HandleCase& c = GetParam();
  EXPECT_EQ(HitTest(kPicture, c.point, c.dpi), c.expected)
      << c.dpi << " dpi at " << c.point.x << ", " << c.point.y;
}

using H = SelectionHit;
// At 96 dpi the reach is 4 pixels either side of the outline: 95 takes the top-left corner and 94
// is outside, 304 takes the right edge and 305 is outside, and 103 inside is still the left edge
// while 104 moves.
INSTANTIATE_TEST_SUITE_P(
    At100Percent, HandleHitTest,
    ::testing::Values(HandleCase{96, {99, 99}, H::TopLeft}, HandleCase{96, {95, 95}, H::TopLeft},
                      HandleCase{96, {94, 99}, H::Outside}, HandleCase{96, {200, 99}, H::Top},
                      HandleCase{96, {304, 95}, H::TopRight}, HandleCase{96, {304, 150}, H::Right},
                      HandleCase{96, {305, 150}, H::Outside},
                      HandleCase{96, {300, 200}, H::BottomRight},
                      HandleCase{96, {200, 204}, H::Bottom}, HandleCase{96, {200, 205}, H::Outside},
                      HandleCase{96, {96, 203}, H::BottomLeft}, HandleCase{96, {103, 150}, H::Left},
                      HandleCase{96, {104, 150}, H::Move}, HandleCase{96, {200, 150}, H::Move},
                      HandleCase{96, {295, 195}, H::Move}),
    HandleCaseName);
// At 144 dpi the reach grows by half to 6 pixels: 99 - 6 = 93 and 300 + 6 = 306 still grab, 92 and
// 307 do not, and 105 inside is the left edge while 106 moves.
INSTANTIATE_TEST_SUITE_P(
    At150Percent, HandleHitTest,
    ::testing::Values(HandleCase{144, {93, 93}, H::TopLeft}, HandleCase{144, {92, 150}, H::Outside},
                      HandleCase{144, {200, 93}, H::Top}, HandleCase{144, {306, 93}, H::TopRight},
                      HandleCase{144, {306, 150}, H::Right},
                      HandleCase{144, {307, 150}, H::Outside},
                      HandleCase{144, {294, 194}, H::BottomRight},
                      HandleCase{144, {200, 206}, H::Bottom},
                      HandleCase{144, {93, 206}, H::BottomLeft},
                      HandleCase{144, {105, 150}, H::Left}, HandleCase{144, {106, 150}, H::Move}),
    HandleCaseName);

// A 3 x 3 picture has its outline at 99 and 103, so 101, 101 is within 4 pixels of every edge; the
// press must still give the bottom-right corner.
TEST(Selection, ATinyRectangleOffersTheBottomRightCornerSoThatItCanGrow) {
  EXPECT_EQ(HitTest({100, 100, 3, 3}, {101, 101}, 96), SelectionHit::BottomRight);
}

TEST(Selection, EachHandleHasItsPointerShape) {
  const std::pair<SelectionHit, PointerShape> cases[] = {
      {H::Outside, PointerShape::Crosshair}, {H::Move, PointerShape::Move},
      {H::TopLeft, PointerShape::SizeNwse},  {H::BottomRight, PointerShape::SizeNwse},
      {H::TopRight, PointerShape::SizeNesw}, {H::BottomLeft, PointerShape::SizeNesw},
      {H::Left, PointerShape::SizeWe},       {H::Right, PointerShape::SizeWe},
      {H::Top, PointerShape::SizeNs},        {H::Bottom, PointerShape::SizeNs},
  };
  for (const auto& [hit, shape] : cases) EXPECT_EQ(PointerFor(hit), shape);
}

// A handle is 5 pixels square at 96 dpi and 7 at 144; the top-left one starts at 99 - 2 = 97 or 99
// - 3 = 96, so its middle pixel is the outline corner 99, 99.
TEST(Selection, HandlesSitOnTheOutlineAndGrowWithTheDpi) {
  const auto at100 = HandleSquares(kPicture, 96);
  EXPECT_EQ(at100[0], (PixelRect{97, 97, 5, 5}));    // top-left, centred on 99, 99
  EXPECT_EQ(at100[4], (PixelRect{298, 198, 5, 5}));  // bottom-right, on 300, 200
  EXPECT_EQ(HandleSquares(kPicture, 144)[0], (PixelRect{96, 96, 7, 7}));
}

// Each handle is checked against the picture and against its outline from OutlineOf; 14 x 14 at 96
// dpi still pushes the handles out, while 15 x 15 does not.
TEST(Selection, HandlesStandOutsideARectangleTooSmallToHoldThem) {
  // Inside, they would hide the pixels chosen; each still touches the
  // outline, where it is taken hold of.
  struct Small {
    PixelRect picture;
    int dpi;
  };
  const Small cases[] = {{{100, 100, 1, 1}, 96},   {{100, 100, 1, 1}, 144},
                         {{100, 100, 2, 3}, 96},   {{100, 100, 14, 14}, 96},
                         {{100, 100, 300, 1}, 96}, {{100, 100, 1, 300}, 144},
                         {{100, 100, 20, 20}, 144}};
  for (const auto& [picture, dpi] : cases) {
    const PixelRect outline = OutlineOf(picture);
    for (const PixelRect& square : HandleSquares(picture, dpi)) {
      EXPECT_FALSE(Intersection(square, picture))
          << picture.w << "x" << picture.h << " at " << dpi << " dpi: a handle at " << square.x
          << ", " << square.y;
      EXPECT_TRUE(Intersection(square, outline));
    }
  }
  // One large enough keeps them centred on the outline.
  EXPECT_EQ(HandleSquares(PixelRect{100, 100, 15, 15}, 96)[0], (PixelRect{97, 97, 5, 5}));
}

// The expected picture is scaled to twips at 15 per pixel, its corner taken from the smaller
// coordinates and its size from the absolute differences, then converted back by SelectionToPixels
// with negative sizes raised to zero.
TEST(Selection, AFreeDragGivesThePictureTheOverlayAlwaysGave) {
  // The same drag as the twips shape of old, between the press and the
  // pointer, whichever way it went.
  const Point anchor{10, 20};
  for (const Point pointer : {Point{30, 50}, Point{-5, 3}, Point{11, 21}}) {
    const double left = std::min(anchor.x, pointer.x) * 15.0;
    const double top = std::min(anchor.y, pointer.y) * 15.0;
    PixelRect old = SelectionToPixels(left, top, std::abs(pointer.x - anchor.x) * 15.0,
                                      std::abs(pointer.y - anchor.y) * 15.0);
    old.w = std::max(old.w, 0);
    old.h = std::max(old.h, 0);
    EXPECT_EQ(PictureBetween(anchor, pointer), old) << pointer.x << ", " << pointer.y;
  }
}

// The right outline at 300 stays put: the left edge pulled to 400 leaves pixels 301 to 399, a
// width of 400 - 301 = 99, and the held handle becomes Right.
TEST(Selection, AnEdgeDraggedPastTheOppositeOneSwapsWithIt) {
  Selection selection(kPicture, kScreen);
  selection.BeginDrag(H::Left, {99, 150});
  selection.DragTo({400, 150});
  EXPECT_EQ(selection.Picture(), (PixelRect{301, 100, 99, 100}));
  EXPECT_EQ(selection.Held(), H::Right);
  // Onto the opposite line: a picture of one pixel remains, on the side the
  // edge came from.
  selection.DragTo({300, 150});
  EXPECT_EQ(selection.Picture(), (PixelRect{299, 100, 1, 100}));
  EXPECT_EQ(selection.Held(), H::Left);
}

// The outlines at 300 and 200 stay put; the pointer at 500, 400 leaves pixels 301 to 499 and 201
// to 399, 199 each way.
TEST(Selection, ACornerDraggedPastBothEdgesBecomesTheOppositeCorner) {
  Selection selection(kPicture, kScreen);
  selection.BeginDrag(H::TopLeft, {99, 99});
  selection.DragTo({500, 400});
  EXPECT_EQ(selection.Picture(), (PixelRect{301, 201, 199, 199}));
  EXPECT_EQ(selection.Held(), H::BottomRight);
}

// A move keeps the size and clamps the corner, to x = 0 on the left and to 800, 700 at the far
// side; a stretch keeps the top-left and stops at 1000 - 100 = 900 wide and 800 - 100 = 700 high.
TEST(Selection, DragsAndMovesStayOnTheScreen) {
  Selection moved(kPicture, kScreen);
  moved.BeginDrag(H::Move, {150, 150});
  moved.DragTo({-500, 150});
  EXPECT_EQ(moved.Picture(), (PixelRect{0, 100, 200, 100}));
  moved.DragTo({5000, 5000});
  EXPECT_EQ(moved.Picture(), (PixelRect{800, 700, 200, 100}));

  Selection stretched(kPicture, kScreen);
  stretched.BeginDrag(H::BottomRight, {300, 200});
  stretched.DragTo({5000, 5000});
  EXPECT_EQ(stretched.Picture(), (PixelRect{100, 100, 900, 700}));
}

// A picture that fills the screen neither moves nor grows past it, and a 1 x 1 picture shrunk from
// every side keeps its one pixel.
TEST(Selection, KeyStepsStopAtTheScreenEdgeAndAtOnePixel) {
  Selection edge({0, 0, 1000, 800}, kScreen);
  edge.MoveBy(-1, -1);
  for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) edge.Grow(side);
  EXPECT_EQ(edge.Picture(), (PixelRect{0, 0, 1000, 800}));

  Selection dot({5, 5, 1, 1}, kScreen);
  for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) dot.Shrink(side);
  EXPECT_EQ(dot.Picture(), (PixelRect{5, 5, 1, 1}));
}

}  // namespace
}  // namespace morrowlin
