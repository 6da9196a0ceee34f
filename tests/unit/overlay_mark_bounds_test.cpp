// SPDX-License-Identifier: MIT
// What the overlay shows of a mark is what is taken, and a mark stays where
// it can be reached: a text made wider is measured again (its repaint and
// its hit test follow), and a mark moved or resized stops at the
// rectangle's edge.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture/overlay/overlay_session.h"
#include "core/geometry.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"

namespace morrowlin {
namespace {

constexpr PixelRect kScreen{0, 0, 1000, 800};
// The rectangle chosen: x 100..499, y 100..399.
constexpr PixelRect kChosen{100, 100, 400, 300};

OverlaySetup BoundsSetup() {
  OverlaySetup setup;
  setup.screen = kScreen;
  setup.monitors = {MonitorInfo{kScreen, 96, true}};
  setup.pointer = {700, 600};
  // Each byte half a letter wide: a wider font gives a wider box.
  setup.measureText = [](const std::string& text, int font) {
    return PixelSize{static_cast<int>(text.size()) * font / 2, font};
  };
  return setup;
}

class OverlayMarkBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The outline's corners one pixel outside the picture.
    Drag({kChosen.x - 1, kChosen.y - 1}, {kChosen.x + kChosen.w + 1, kChosen.y + kChosen.h + 1});
    ASSERT_EQ(session_.Chosen(), kChosen);
  }
  OverlayReaction Click(Point at) {
    session_.Press(kLeftButton, 0, at);
    return session_.Release(kLeftButton, 0, at);
  }
  void Drag(Point from, Point to) {
    session_.Press(kLeftButton, 0, from);
    session_.Move(kLeftButton, 0, to);
    session_.Release(kLeftButton, 0, to);
  }
  // Draws a mark with the tool of `key`, then lets the tool go.
  void Draw(int key, Point from, Point to) {
    session_.KeyDown(key, 0);
    Drag(from, to);
    session_.KeyDown(kEscapeKey, 0);
  }
  const std::vector<Mark>& Marks() const { return session_.Scene().marks; }

  OverlaySession session_{BoundsSetup()};
};

// Whether every pixel of `box` lies in one of `areas` (checked at its corners
// and middle, which for rectangles covering it in strips is enough here).
bool Covered(const PixelRect& box, const std::vector<PixelRect>& areas) {
  const Point points[] = {{box.x, box.y},
                          {box.x + box.w - 1, box.y},
                          {box.x, box.y + box.h - 1},
                          {box.x + box.w - 1, box.y + box.h - 1},
                          {box.x + box.w / 2, box.y + box.h / 2}};
  for (const Point& p : points) {
    bool in = false;
    for (const PixelRect& area : areas) in = in || Holds(area, p);
    if (!in) return false;
  }
  return true;
}

TEST_F(OverlayMarkBoundsTest, ATextsBoxIsMeasuredAgainWhenItsWidthChangesAndWhenThatIsUndone) {
  session_.KeyDown('T', 0);
  Click({150, 150});
  session_.Type(u"Text 123");
  session_.KeyDown(kEnterKey, kCtrlHeld);
  session_.KeyDown(kEscapeKey, 0);
  Click({160, 155});  // on the text: selects it
  ASSERT_FALSE(session_.Scene().markHandles.empty());

  // Eight letters, each half the font wide; the font is 12 + 3 * width.
  const struct {
    const char* step;
    std::function<void()> act;
    int width;
    Point bottomRight;
  } steps[] = {
      {"粗细 once",
       [&] { session_.Command(CommandRowOf(OverlayCommand::Width)); },
       4,
       {150 + 96 - 1, 150 + 24 - 1}},
      {"粗细 twice",
       [&] { session_.Command(CommandRowOf(OverlayCommand::Width)); },
       6,
       {150 + 120 - 1, 150 + 30 - 1}},
      {"a new colour keeps the box",
       [&] {
         session_.SetColour({0, 0, 0xFF});
       },
       6,
       {150 + 120 - 1, 150 + 30 - 1}},
      {"the colour undone",
       [&] { session_.KeyDown(kZKey, kCtrlHeld); },
       6,
       {150 + 120 - 1, 150 + 30 - 1}},
      {"the second width undone",
       [&] { session_.KeyDown(kZKey, kCtrlHeld); },
       4,
       {150 + 96 - 1, 150 + 24 - 1}},
      {"the first undone",
       [&] { session_.KeyDown(kZKey, kCtrlHeld); },
       2,
       {150 + 72 - 1, 150 + 18 - 1}},
      {"redone", [&] { session_.KeyDown(kYKey, kCtrlHeld); }, 4, {150 + 96 - 1, 150 + 24 - 1}},
      {"redone again",
       [&] { session_.KeyDown(kYKey, kCtrlHeld); },
       6,
       {150 + 120 - 1, 150 + 30 - 1}},
  };
  for (const auto& s : steps) {
    const std::vector<Mark> before = Marks();
    s.act();
    ASSERT_EQ(Marks().size(), 1U) << s.step;
    const Mark& text = Marks()[0];
    EXPECT_EQ(text.width, s.width) << s.step;
    EXPECT_EQ(text.points, (std::vector<Point>{{150, 150}, s.bottomRight})) << s.step;
    // The window repaints the old box and the new one.
    const std::vector<PixelRect> repainted = ChangedMarkAreas(before, Marks());
    if (before[0] != text) {
      EXPECT_TRUE(Covered(BoxOf(before[0]), repainted)) << s.step;
      EXPECT_TRUE(Covered(BoxOf(text), repainted)) << s.step;
    }
  }

  // A press on the part the wider text added takes hold of it.
  Click({700, 700});
  ASSERT_TRUE(session_.Scene().markHandles.empty());
  Click({265, 175});
  EXPECT_FALSE(session_.Scene().markHandles.empty());
}

TEST_F(OverlayMarkBoundsTest, AMarkMovedStopsAtEachEdgeOfTheRectangle) {
  // A box and a line, each dragged far beyond each edge, and arrow keys at
  // the edge: the bounds end on the rectangle's first or last pixel.
  const struct {
    const char* edge;
    Point by;
    std::vector<Point> box;
    std::vector<Point> line;
  } cases[] = {
      {"left", {-1000, 0}, {{100, 150}, {200, 250}}, {{101, 300}, {201, 300}}},
      {"right", {1000, 0}, {{399, 150}, {499, 250}}, {{398, 300}, {498, 300}}},
      {"top", {0, -1000}, {{150, 100}, {250, 200}}, {{150, 101}, {250, 101}}},
      {"bottom", {0, 1000}, {{150, 299}, {250, 399}}, {{150, 398}, {250, 398}}},
  };
  for (const auto& c : cases) {
    Draw('R', {150, 150}, {250, 250});
    Draw('L', {150, 300}, {250, 300});
    Drag({200, 300}, {200 + c.by.x, 300 + c.by.y});
    Drag({200, 200}, {200 + c.by.x, 200 + c.by.y});
    ASSERT_EQ(Marks().size(), 2U) << c.edge;
    EXPECT_EQ(Marks()[0].points, c.box) << c.edge;
    EXPECT_EQ(Marks()[1].points, c.line) << c.edge;
    // At the edge the arrow key that would take the box out does nothing,
    // and keeps no step.
    const int key = c.by.x < 0 ? kLeftKey : c.by.x > 0 ? kRightKey : c.by.y < 0 ? kUpKey : kDownKey;
    session_.KeyDown(key, 0);
    EXPECT_EQ(Marks()[0].points, c.box) << c.edge;
    for (int i = 0; i < 4; ++i) session_.KeyDown(kZKey, kCtrlHeld);
    EXPECT_TRUE(Marks().empty()) << c.edge << ": one step for each mark and each move";
    EXPECT_FALSE(session_.Scene().marking.canUndo) << c.edge;
  }
}

TEST_F(OverlayMarkBoundsTest, AHandleStopsAtTheRectanglesEdge) {
  Draw('R', {150, 150}, {250, 250});
  Click({200, 200});
  Drag({251, 251}, {900, 700});  // the bottom-right corner, far out
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {499, 399}}));
  Drag({149, 149}, {0, 0});  // the top-left one
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{100, 100}, {499, 399}}));

  Draw('A', {200, 300}, {300, 300});
  Click({250, 300});
  Drag({300, 300}, {900, 50});  // the head
  EXPECT_EQ(Marks()[1].points, (std::vector<Point>{{200, 300}, {499, 100}}));
  Drag({200, 300}, {-50, 900});  // the tail
  EXPECT_EQ(Marks()[1].points, (std::vector<Point>{{100, 399}, {499, 100}}));
}

TEST_F(OverlayMarkBoundsTest, AMarkReachingBeyondTheRectangleComesBackButGoesNoFartherOut) {
  // Drawn from outside the left edge: clipped where it is drawn.
  Draw('R', {50, 150}, {150, 250});
  Drag({120, 200}, {100, 200});  // left, farther out: stays
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{50, 150}, {150, 250}}));
  Drag({120, 200}, {150, 190});  // in, and up
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{80, 140}, {180, 240}}));

  // Bigger than the rectangle: it slides while it covers it, never off the
  // screen, and its handles, outside the rectangle, still take hold of it.
  Draw('E', {50, 50}, {600, 500});
  Drag({300, 300}, {400, 300});
  EXPECT_EQ(Marks()[1].points, (std::vector<Point>{{100, 50}, {650, 500}}));
  Drag({300, 300}, {300, 150});
  EXPECT_EQ(Marks()[1].points, (std::vector<Point>{{100, 0}, {650, 450}}));
  Drag({651, 451}, {560, 400});  // its bottom-right handle, inwards
  EXPECT_EQ(Marks()[1].points, (std::vector<Point>{{100, 0}, {559, 399}}));
  Drag({560, 400}, {700, 600});  // not farther out than it was
  EXPECT_EQ(Marks()[1].points, (std::vector<Point>{{100, 0}, {559, 399}}));
}

}  // namespace
}  // namespace morrowlin
