// SPDX-License-Identifier: MIT
// Where the magnifier and the toolbar stand on a monitor, at its edges and
// at other scalings, and how the magnifier writes a colour.
#include <gtest/gtest.h>

#include "capture/grab/frozen_screen.h"
#include "capture/overlay/magnifier.h"
#include "capture/overlay/toolbar_layout.h"
#include "overlay_test_names.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

// The DPI field is 96 for 100 %; 144 is 1.5 times that, matching the 150 % in the comment below.
const MonitorInfo kPrimary{{0, 0, 1920, 1080}, 96, true};
// Left of and above the primary's top, at 150 %.
const MonitorInfo kLeftAt150{{-1280, -200, 1280, 1024}, 144, false};

// Only the top-left corner is given, since the size follows from the monitor's scaling.
struct MagnifierCase {
  const char* where;
  MonitorInfo monitor;
  Point pointer;
  Point expectedTopLeft;
};

class MagnifierPlacement : public ::testing::TestWithParam<MagnifierCase> {};

// At 100 % the magnifier is 120 x 156 (15 pixels of 8, two lines of 18), 20
// pixels from the pointer; at 150 % 180 x 234, 30 away.
TEST_P(MagnifierPlacement, StandsBesideThePointerAndOnItsMonitor) {
  // Besides the exact corner, every case also checks that the magnifier lies wholly inside its
  // monitor's bounds.
  const MagnifierCase& c = GetParam();
  const MagnifierLayout layout = PlaceMagnifier(c.pointer, c.monitor);
  EXPECT_EQ((Point{layout.bounds.x, layout.bounds.y}), c.expectedTopLeft) << c.where;
  const PixelRect& m = c.monitor.bounds;
  EXPECT_GE(layout.bounds.x, m.x) << c.where;
  EXPECT_GE(layout.bounds.y, m.y) << c.where;
  EXPECT_LE(layout.bounds.x + layout.bounds.w, m.x + m.w) << c.where;
  EXPECT_LE(layout.bounds.y + layout.bounds.h, m.y + m.h) << c.where;
}

// Where the magnifier would cross the right or bottom edge, it flips to the pointer's other side.
// At x 1850, 1850 + 20 + 120 passes 1920, so x becomes 1850 - 20 - 120 = 1710; at y 1000 it
// becomes 1000 - 20 - 156 = 824. At 150 %, -10 + 30 + 180 passes 0, giving -10 - 30 - 180 = -220.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagnifierPlacement,
    ::testing::Values(
        MagnifierCase{"in the open", kPrimary, {500, 500}, {520, 520}},
        MagnifierCase{"at the left edge", kPrimary, {0, 500}, {20, 520}},
        MagnifierCase{"at the top edge", kPrimary, {500, 0}, {520, 20}},
        MagnifierCase{"near the right edge", kPrimary, {1850, 500}, {1710, 520}},
        MagnifierCase{"near the bottom edge", kPrimary, {500, 1000}, {520, 824}},
        MagnifierCase{"in the bottom-right corner", kPrimary, {1919, 1079}, {1779, 903}},
        MagnifierCase{"at a monitor's edge beside another", kLeftAt150, {-10, 500}, {-220, 530}},
        MagnifierCase{"in its top-left corner", kLeftAt150, {-1280, -200}, {-1250, -170}}),
    [](const auto& info) { return testing::CaseName(info.param.where); });

// The source starts 7 pixels before the pointer (500 - 7 = 493), so the pointer is its middle
// pixel. At 8 times the size, 15 pixels make 120. The centre outline starts 7 × 8 = 56 into the
// enlarged square, at 576. The two text lines follow below it, at 640 and 658. At 150 % each pixel
// is 12 wide, and the magnifier sits 30 from the pointer.
TEST(Magnifier, EnlargesTheFifteenPixelsAroundThePointerWithTheCentreOutlined) {
  const MagnifierLayout at100 = PlaceMagnifier({500, 500}, kPrimary);
  EXPECT_EQ(at100.source, (PixelRect{493, 493, 15, 15}));
  EXPECT_EQ(at100.enlarged, (PixelRect{520, 520, 120, 120}));
  EXPECT_EQ(at100.centre, (PixelRect{576, 576, 8, 8}));
  EXPECT_EQ(at100.coordinatesLine, (PixelRect{520, 640, 120, 18}));
  EXPECT_EQ(at100.colourLine, (PixelRect{520, 658, 120, 18}));
  const MagnifierLayout at150 = PlaceMagnifier({-600, 0}, kLeftAt150);
  EXPECT_EQ(at150.centre, (PixelRect{-570 + 7 * 12, 30 + 7 * 12, 12, 12}));
}

// Hex is uppercase with two digits per channel, zero-padded, so 9 becomes "09". Decimal separates
// the channels with a comma and a space.
TEST(Magnifier, WritesTheColourInHexOrWithShiftInDecimal) {
  const struct {
    Colour colour;
    const char* hex;
    const char* decimal;
  } cases[] = {
      {{0x1A, 0x2B, 0x3C}, "#1A2B3C", "26, 43, 60"},
      {{0, 0, 0}, "#000000", "0, 0, 0"},
      {{255, 255, 255}, "#FFFFFF", "255, 255, 255"},
      {{255, 0, 9}, "#FF0009", "255, 0, 9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourText(c.colour, ColourNotation::Hex), c.hex);
    EXPECT_EQ(ColourText(c.colour, ColourNotation::Decimal), c.decimal);
  }
  // Negative coordinates keep their minus sign.
  EXPECT_EQ(CoordinatesText({-1280, 37}), "-1280, 37");
}

class FrozenColour : public testing::SimDesktopTest {};

TEST_F(FrozenColour, IsReadInRedGreenBlueOrderAtNegativeCoordinatesToo) {
  desktop_.SetMonitors({kPrimary, kLeftAt150});
  desktop_.PaintTestPattern();
  const auto frozen = FrozenScreen::Grab(desktop_);
  ASSERT_TRUE(frozen);
  // The point (-3, 77) lies on the left monitor, which spans x -1280 to 0 and y -200 to 824. The
  // pattern colour is packed as 0xRRGGBB, so the shifts pull out red, green and blue.
  for (const Point point : {Point{0, 0}, Point{1919, 1079}, Point{-1280, -200}, Point{-3, 77}}) {
    const std::uint32_t rgb = sim::SimScreen::PatternColour(point.x, point.y);
    EXPECT_EQ(ColourAt(*frozen, point),
              (Colour{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb)}))
        << point.x << ", " << point.y;
  }
  // Each of these points is one pixel past the monitors, past the primary's right edge and past
  // the left monitor's left edge, so no colour is read.
  EXPECT_EQ(ColourAt(*frozen, {1920, 0}), std::nullopt);
  EXPECT_EQ(ColourAt(*frozen, {-1281, 0}), std::nullopt);
}

struct ToolbarCase {
  const char* where;
  PixelRect picture;
  MonitorInfo monitor;
  PixelRect expected;
};

class ToolbarPlacement : public ::testing::TestWithParam<ToolbarCase> {};

// Few enough that a toolbar fits where the cases below put it.
constexpr std::size_t kThreeButtons = 3;

// At 100 % three buttons of 28 with 3 around and between: 96 x 34, 4 from the
// outline; at 150 % 146 x 52, 6 from it.
TEST_P(ToolbarPlacement, StandsUnderTheRectangleRightAlignedAndOnItsMonitor) {
  const ToolbarCase& c = GetParam();
  EXPECT_EQ(PlaceToolbar(c.picture, c.monitor, kThreeButtons).bounds, c.expected) << c.where;
}

// The toolbar's right edge, 205 + 96 = 301, is one past the rectangle's right edge at 300, and its
// top is 5 below the rectangle's bottom. When there is no room below, it goes above: 961 + 34 =
// 1000 - 5. A rectangle filling the monitor gets the toolbar inside, 4 short of its bottom: 1042 +
// 34 = 1076. At 150 %, -845 + 146 = -699 and 307 = 300 + 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarPlacement,
    ::testing::Values(
        ToolbarCase{"below, right-aligned", {100, 100, 200, 100}, kPrimary, {205, 205, 96, 34}},
        ToolbarCase{
            "above, at the monitor's bottom", {100, 1000, 200, 60}, kPrimary, {205, 961, 96, 34}},
        ToolbarCase{"inside, on a rectangle filling the monitor",
                    {0, 0, 1920, 1080},
                    kPrimary,
                    {1824, 1042, 96, 34}},
        ToolbarCase{"pulled onto the monitor at its left edge",
                    {0, 500, 50, 50},
                    kPrimary,
                    {0, 555, 96, 34}},
        ToolbarCase{"at 150 %", {-1000, 0, 300, 300}, kLeftAt150, {-845, 307, 146, 52}},
        ToolbarCase{"inside, filling a monitor at 150 %",
                    {-1280, -200, 1280, 1024},
                    kLeftAt150,
                    {-146, 766, 146, 52}}),
    [](const auto& info) { return testing::CaseName(info.param.where); });

// Each button starts 3 past the previous one's end: 205 + 3 = 208, 208 + 28 + 3 = 239, then 270.
// The last ends at 298, which leaves 3 to the toolbar's right edge at 301.
TEST(Toolbar, LaysItsButtonsOutLeftToRightInsideIt) {
  const ToolbarLayout layout = PlaceToolbar({100, 100, 200, 100}, kPrimary, kThreeButtons);
  ASSERT_EQ(layout.buttons.size(), kThreeButtons);
  EXPECT_EQ(layout.buttons[0], (PixelRect{208, 208, 28, 28}));
  EXPECT_EQ(layout.buttons[1], (PixelRect{239, 208, 28, 28}));
  EXPECT_EQ(layout.buttons[2], (PixelRect{270, 208, 28, 28}));
}

}  // namespace
}  // namespace morrowlin
