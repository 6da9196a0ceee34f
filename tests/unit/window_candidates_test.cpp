// SPDX-License-Identifier: MIT
// What a click takes on the overlay: the windows recorded as it opened, hit
// by point in z-order, their controls after Tab, and the monitor where no
// window is.
#include <gtest/gtest.h>

#include "capture/overlay/window_candidates.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

// The handles only need to differ; the overlay's handle is given to WindowCandidates so its own
// window is skipped.
constexpr WindowHandle kOverlay = 99;
constexpr WindowHandle kMinimised = 1;
constexpr WindowHandle kCloaked = 2;
constexpr WindowHandle kEditor = 3;
constexpr WindowHandle kBehind = 4;
constexpr WindowHandle kOnSecond = 5;
constexpr WindowHandle kHanging = 6;

// The monitors sit side by side; the virtual screen spans both, 3200 wide and 1080 tall, so beyond
// x 1920 and below y 1024 no monitor shows anything.
const std::vector<MonitorInfo> kMonitors = {
    {{0, 0, 1920, 1080}, 96, true},
    {{1920, 0, 1280, 1024}, 144, false},
};
const PixelRect kScreen{0, 0, 3200, 1080};

// Top-most first, as the system lists them.
std::vector<WindowRecord> Windows() {
  // The minimised record sets the second flag and the cloaked one the third; the cases below show
  // both are passed over.
  WindowRecord minimised{kMinimised, {1000, 100, 300, 200}, std::nullopt, true, true, false, {}};
  WindowRecord cloaked{kCloaked, {50, 50, 400, 300}, std::nullopt, true, false, true, {}};
  WindowRecord overlay{kOverlay, kScreen, std::nullopt, true, false, false, {}};
  // An 8-pixel invisible resize border around what the user sees.
  WindowRecord editor{kEditor,
                      {92, 92, 816, 616},
                      PixelRect{100, 100, 800, 600},
                      true,
                      false,
                      false,
                      {
                          {{100, 130, 800, 570}, true},  // a panel
                          {{110, 140, 780, 500}, true},  // the edit box on it
                          {{120, 150, 50, 50}, false},   // hidden
                          {{850, 600, 100, 200}, true},  // reaching out of the window
                      }};
  WindowRecord behind{kBehind, {500, 400, 600, 400}, std::nullopt, true, false, false, {}};
  // It reaches 8 px above the virtual screen and past its right edge: 1912+1296 = 3208 > 3200.
  WindowRecord onSecond{kOnSecond, {1912, -8, 1296, 900}, std::nullopt, true, false, false, {}};
  // Below the second monitor, which ends at 1024, into the corner of the
  // virtual screen that no monitor shows.
  WindowRecord hanging{kHanging, {2500, 950, 400, 300},          std::nullopt, true, false,
                       false,    {{{2510, 1000, 100, 80}, true}}};
  return {minimised, cloaked, overlay, editor, behind, onSecond, hanging};
}

struct HitCase {
  const char* what;
  Point point;
  SnapLevel level;
  Candidate expected;
};

class WindowHitTest : public ::testing::TestWithParam<HitCase> {};

// The candidate found for the point at the given level is compared whole: kind, rectangle and
// window.
TEST_P(WindowHitTest, TakesTheTopMostThingUnderThePointer) {
  const WindowCandidates candidates(Windows(), kMonitors, kScreen, kOverlay);
  const HitCase& c = GetParam();
  EXPECT_EQ(candidates.At(c.point, c.level), c.expected) << c.what;
}

// Short names that keep the case table readable.
constexpr auto W = SnapLevel::Windows;
constexpr auto C = SnapLevel::Controls;
constexpr auto kWindow = CandidateKind::Window;
constexpr auto kControl = CandidateKind::Control;
constexpr auto kMonitor = CandidateKind::Monitor;

// Traced: the editor's visible 100..900 x 100..700 lies above the lower window's 500..1100 x
// 400..800, so 600,500 is the editor's and 1000,500 the lower window's; the second monitor's
// window is cut to 1912..3200 x 0..892; the hanging window is cut at the monitor's bottom,
// 1024-950 = 74, and its control to 1024-1000 = 24; the reaching control is cut at the editor's
// right and bottom, giving 50 x 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowHitTest,
    ::testing::Values(
        HitCase{"the cloaked window above is passed over",
                {150, 150},
                W,
                {kWindow, {100, 100, 800, 600}, kEditor}},
        HitCase{
            "the resize border is not the window", {95, 95}, W, {kMonitor, {0, 0, 1920, 1080}, 0}},
        HitCase{"the upper of two overlapping windows",
                {600, 500},
                W,
                {kWindow, {100, 100, 800, 600}, kEditor}},
        HitCase{"the lower window where it shows",
                {1000, 500},
                W,
                {kWindow, {500, 400, 600, 400}, kBehind}},
        HitCase{"the minimised window is passed over",
                {1100, 150},
                W,
                {kMonitor, {0, 0, 1920, 1080}, 0}},
        HitCase{
            "the overlay itself is passed over", {10, 10}, W, {kMonitor, {0, 0, 1920, 1080}, 0}},
        HitCase{"a window clipped to the virtual screen",
                {2000, 10},
                W,
                {kWindow, {1912, 0, 1288, 892}, kOnSecond}},
        HitCase{"a window cut to what its monitor shows, not to the virtual screen",
                {2600, 1000},
                W,
                {kWindow, {2500, 950, 400, 74}, kHanging}},
        HitCase{"its control cut the same way",
                {2520, 1010},
                C,
                {kControl, {2510, 1000, 100, 24}, kHanging}},
        HitCase{"the second monitor below that window",
                {2000, 1000},
                W,
                {kMonitor, {1920, 0, 1280, 1024}, 0}},
        HitCase{"the smallest of nested controls",
                {150, 150},
                C,
                {kControl, {110, 140, 780, 500}, kEditor}},
        HitCase{"the panel around it", {105, 135}, C, {kControl, {100, 130, 800, 570}, kEditor}},
        HitCase{"a hidden control is passed over",
                {125, 155},
                C,
                {kControl, {110, 140, 780, 500}, kEditor}},
        HitCase{
            "a control cut to its window", {880, 680}, C, {kControl, {850, 600, 50, 100}, kEditor}},
        HitCase{"no control: the window", {150, 110}, C, {kWindow, {100, 100, 800, 600}, kEditor}},
        HitCase{
            "a window without controls", {1000, 500}, C, {kWindow, {500, 400, 600, 400}, kBehind}},
        HitCase{"no window: the monitor", {10, 1000}, C, {kMonitor, {0, 0, 1920, 1080}, 0}}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

TEST(WindowCandidates, WithoutWindowsOffersTheMonitorAndWithoutMonitorsNothing) {
  // With no windows the point falls to the monitor under it.
  const WindowCandidates bare({}, kMonitors, kScreen, kOverlay);
  EXPECT_EQ(bare.At({3000, 500}, SnapLevel::Windows),
            (Candidate{kMonitor, {1920, 0, 1280, 1024}, 0}));
  const WindowCandidates none(Windows(), {}, kScreen, kOverlay);
  // With no monitors and nothing at 10,10 but the skipped overlay, there is no candidate at all.
  EXPECT_EQ(none.At({10, 10}, SnapLevel::Windows), std::nullopt);
}

}  // namespace
}  // namespace morrowlin
