// SPDX-License-Identifier: MIT
// The long capture's bar and result window: the bar says the size and why
// the joining stopped, never lies over the rectangle, and the result
// window's keys and scale.
#include "capture/long/long_windows.h"

#include <gtest/gtest.h>

#include "core/input_state.h"
#include "core/ui_texts.h"
#include "core/virtual_keys.h"

namespace morrowlin {
namespace {

// Rectangles are compared as half-open, with strict inequalities, so two that only share an edge
// do not overlap: {0, 0, 10, 10} and {10, 0, 5, 5} fail at 10 < 0 + 10.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The size is written as width, "×", height, and a non-empty reason follows after two spaces; an
// empty reason adds nothing, not even the spaces.
TEST(LongWindows, TheBarSaysTheSizeAndWhyTheJoiningStopped) {
  EXPECT_EQ(LongBarText({PixelSize{480, 1860}, false, ""}), "480 × 1860");
  EXPECT_EQ(LongBarText({PixelSize{480, 30000}, false, kLongCaptureLimitText}),
            "480 × 30000  已达长度上限");
  EXPECT_EQ(LongBarText({PixelSize{64, 200}, true, kLongCaptureGapText}),
            "64 × 200  未能衔接，已保留前面的部分");
}

// Each expected bar keeps a 6-pixel gap from the rectangle. Below {100, 100, 500, 400} the bar's
// top is 500 + 6 = 506, and its right edge matches the rectangle's at 600, so x = 600 - 300. Above
// a rectangle ending at 1080, 564 + 30 = 600 - 6. To the right it starts at 600 + 6 = 606, and to
// the left at 800 - 6 - 300 = 494.
TEST(LongWindows, TheBarGoesWhereItLeavesTheRectangleAndItsBorderFree) {
  const PixelRect monitor{0, 0, 1920, 1080};
  const PixelSize bar{300, 30};
  struct PlaceCase {
    const char* what;
    PixelRect region;
    PixelRect expected;
  };
  const PlaceCase cases[] = {
      {"below, its right edge with the rectangle's", {100, 100, 500, 400}, {300, 506, 300, 30}},
      {"above, when the rectangle reaches the bottom", {100, 600, 500, 480}, {300, 564, 300, 30}},
      {"to the right, when it is as tall as the monitor", {100, 0, 500, 1080}, {606, 0, 300, 30}},
      {"to the left, when it also reaches the right edge", {800, 0, 1120, 1080}, {494, 0, 300, 30}},
      {"kept on the monitor when the rectangle is narrow at its left",
       {0, 100, 50, 50},
       {0, 156, 300, 30}},
      {"in the corner when the rectangle is the whole monitor",
       {0, 0, 1920, 1080},
       {1620, 1050, 300, 30}},
  };
  for (const PlaceCase& c : cases) {
    const PixelRect placed = PlaceLongBar(c.region, bar, monitor);
    EXPECT_EQ(placed, c.expected) << c.what;
    const PixelRect bordered{c.region.x - kLongBorderWidth, c.region.y - kLongBorderWidth,
                             c.region.w + 2 * kLongBorderWidth, c.region.h + 2 * kLongBorderWidth};
    // A rectangle as wide as the monitor leaves no room outside it, and the bar then goes in the
    // corner at 1920 - 300, 1080 - 30, so the check is skipped for that case.
    if (c.region.w < monitor.w) {
      EXPECT_FALSE(Overlap(placed, bordered)) << c.what;
    }
  }
}

// Only the height is cut, so that the bordered taken region ends above the bar. For the whole
// monitor the bar stands at y 1050 and the taken height is 1044, 6 above it; the rectangle
// starting at y 20 is cut to 1024 and also ends at 1044.
TEST(LongWindows, TheTakesLeaveOutTheBarWhereItStandsInsideTheRectangle) {
  const PixelRect monitor{0, 0, 1920, 1080};
  const PixelSize bar{300, 30};
  struct TakenCase {
    const char* what;
    PixelRect region;
    PixelRect expected;
  };
  const TakenCase cases[] = {
      {"a bar beside the rectangle leaves it whole", {100, 100, 500, 400}, {100, 100, 500, 400}},
      {"a bar right of a rectangle as tall as the monitor",
       {100, 0, 500, 1080},
       {100, 0, 500, 1080}},
      {"the whole monitor ends above the bar and its border",
       {0, 0, 1920, 1080},
       {0, 0, 1920, 1044}},
      {"a rectangle just short of the monitor's every side",
       {10, 20, 1900, 1050},
       {10, 20, 1900, 1024}},
  };
  for (const TakenCase& c : cases) {
    const PixelRect placed = PlaceLongBar(c.region, bar, monitor);
    const PixelRect taken = LongTakenRegion(c.region, placed);
    EXPECT_EQ(taken, c.expected) << c.what;
    const PixelRect bordered{taken.x - kLongBorderWidth, taken.y - kLongBorderWidth,
                             taken.w + 2 * kLongBorderWidth, taken.h + 2 * kLongBorderWidth};
    // Unlike the placement test, this check holds for every case, the whole monitor included,
    // because the taken region is what keeps clear of the bar.
    EXPECT_FALSE(Overlap(placed, bordered)) << c.what;
  }
  // A bar that covers the rectangle's top leaves nothing above it to take:
  // the rectangle stays as it was rather than shrink to nothing.
  EXPECT_EQ(LongTakenRegion({0, 0, 200, 20}, {0, 0, 300, 30}), (PixelRect{0, 0, 200, 20}));
}

// Enter copies only with no modifier held, since Ctrl+Enter gives None, and a letter without Ctrl
// does nothing. For Save, an extra Shift still counts.
TEST(LongWindows, TheResultWindowsKeys) {
  struct KeyCase {
    const char* what;
    int key;
    int modifiers;
    LongResultCommand expected;
  };
  const KeyCase cases[] = {
      {"Enter", kEnterKey, 0, LongResultCommand::Copy},
      {"Ctrl+C", kCKey, kCtrlHeld, LongResultCommand::Copy},
      {"C", kCKey, 0, LongResultCommand::None},
      {"Ctrl+S", kSKey, kCtrlHeld, LongResultCommand::Save},
      {"Ctrl+Shift+S", kSKey, kCtrlHeld | kShiftHeld, LongResultCommand::Save},
      {"Ctrl+T", kTKey, kCtrlHeld, LongResultCommand::Pin},
      {"T", kTKey, 0, LongResultCommand::None},
      {"Esc", kEscapeKey, 0, LongResultCommand::Cancel},
      {"Ctrl+Enter", kEnterKey, kCtrlHeld, LongResultCommand::None},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(LongResultCommandFor(c.key, c.modifiers), c.expected) << c.what;
  }
}

// The scale is the smaller of 1 and the view-to-picture ratio on each axis, but never below 0.5.
// 1000 / 1250 gives 0.8, while 1000 / 30000 is raised to 0.5 and the rest is reached by scrolling.
// An empty picture gives 1 rather than dividing by zero.
TEST(LongWindows, TheResultIsScaledToTheViewsHeightButStaysReadable) {
  struct ScaleCase {
    const char* what;
    PixelSize picture;
    PixelSize view;
    double expected;
  };
  const ScaleCase cases[] = {
      {"fits whole", {400, 800}, {1000, 1000}, 1.0},
      {"twice the view's height", {400, 2000}, {1000, 1000}, 0.5},
      {"a little taller than the view", {400, 1250}, {1000, 1000}, 0.8},
      {"far taller: half, and the wheel scrolls", {400, 30000}, {1000, 1000}, 0.5},
      {"wider than the view", {2000, 500}, {1000, 1000}, 0.5},
      {"empty", {0, 0}, {1000, 1000}, 1.0},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_DOUBLE_EQ(LongResultScale(c.picture, c.view), c.expected) << c.what;
  }
}

// A negative wheel step moves the offset down by kLongResultRowsPerNotch; from 100, a positive
// step reaches 40. The offset stays between 0 and the third argument minus the fourth, 5000 - 1000
// = 4000, and a picture shorter than the view cannot scroll at all.
TEST(LongWindows, TheWheelScrollsTheResultNoFurtherThanItsEnds) {
  EXPECT_EQ(LongResultScrolled(0, -kLongResultWheelStep, 5000, 1000), kLongResultRowsPerNotch);
  EXPECT_EQ(LongResultScrolled(100, kLongResultWheelStep, 5000, 1000), 40);
  EXPECT_EQ(LongResultScrolled(20, kLongResultWheelStep, 5000, 1000), 0);
  EXPECT_EQ(LongResultScrolled(3990, -kLongResultWheelStep, 5000, 1000), 4000);
  EXPECT_EQ(LongResultScrolled(0, -kLongResultWheelStep, 800, 1000), 0);
}

}  // namespace
}  // namespace morrowlin
