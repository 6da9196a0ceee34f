// SPDX-License-Identifier: MIT
// The active-window and full-screen keys: which rectangle each takes, and the
// files they write.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "capture/direct/one_key_capture.h"
#include "direct_capture_fixture.h"
#include "screen_bitmap.h"

namespace morrowlin {
namespace {

using testing::DirectCaptureTest;
using testing::GrabScreenBitmap;
using testing::ReadBytes;

// The second monitor sits to the right of the first and covers y 100 to 340 only, so there is
// uncovered space above and below it.
const std::vector<MonitorInfo> kTwoMonitors{{{0, 0, 640, 480}, 96, true},
                                            {{640, 100, 320, 240}, 96, false}};

TEST(ActiveWindowRegion, IsTheVisibleFrameCutToTheScreen) {
  const struct {
    const char* what;
    std::optional<ActiveWindowRecord> window;
    std::optional<PixelRect> region;
  } cases[] = {
      {"no window (the desktop, the taskbar)", std::nullopt, std::nullopt},
      {"the frame, without the resize border and the shadow",
       ActiveWindowRecord{{93, 43, 214, 164}, PixelRect{100, 50, 200, 150}, "x"},
       PixelRect{100, 50, 200, 150}},
      {"the window rectangle where the system names no frame",
       ActiveWindowRecord{{93, 43, 214, 164}, std::nullopt, ""}, PixelRect{93, 43, 214, 164}},
      {"what lies beyond the screen's edge is cut",
       ActiveWindowRecord{{-8, -8, 300, 200}, PixelRect{-8, -8, 300, 200}, ""},
       PixelRect{0, 0, 292, 192}},
      {"across both monitors, the gap below the second one kept",
       ActiveWindowRecord{{600, 300, 100, 100}, std::nullopt, ""}, PixelRect{600, 300, 100, 100}},
      {"hanging below the shorter monitor: what it shows, without the black under it",
       ActiveWindowRecord{{700, 300, 100, 100}, std::nullopt, ""}, PixelRect{700, 300, 100, 40}},
      {"beyond every monitor", ActiveWindowRecord{{2000, 0, 100, 100}, std::nullopt, ""},
       std::nullopt},
      {"an empty frame", ActiveWindowRecord{{10, 10, 0, 50}, std::nullopt, ""}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ActiveWindowRegion(c.window, kTwoMonitors), c.region) << c.what;
  }
  // With no monitor at all, nothing is visible.
  EXPECT_EQ(ActiveWindowRegion(ActiveWindowRecord{{0, 0, 10, 10}, std::nullopt, ""}, {}),
            std::nullopt)
      << "no monitor";
}

// A pointer on a monitor picks that monitor. At 639,479 it is the primary's last pixel, since
// right and bottom edges are exclusive. At 900,20 no monitor holds it and the nearer second one is
// taken.
TEST(MonitorRegionUnder, IsTheMonitorThePointerIsOnOrTheNearest) {
  EXPECT_EQ(MonitorRegionUnder(kTwoMonitors, {10, 10}), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(MonitorRegionUnder(kTwoMonitors, {700, 200}), (PixelRect{640, 100, 320, 240}));
  EXPECT_EQ(MonitorRegionUnder(kTwoMonitors, {639, 479}), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(MonitorRegionUnder(kTwoMonitors, {900, 20}), (PixelRect{640, 100, 320, 240}))
      << "above the second monitor";
  EXPECT_EQ(MonitorRegionUnder({}, {0, 0}), std::nullopt);
}

// The bitmap must match the frame at 40,30 of 100 x 50, not the larger window rectangle. The
// stored region stays as config.ini gave it.
TEST_F(DirectCaptureTest, TheActiveWindowKeyWritesExactlyTheWindowsFrame) {
  desktop_.SetActiveWindow(ActiveWindowRecord{{33, 23, 114, 64}, PixelRect{40, 30, 100, 50}, ""});
  const auto written = CaptureActiveWindow(state_, desktop_);
  ASSERT_TRUE(written.Written());
  EXPECT_EQ(written.file, state_.Folders.CaptureDir + "\\2008-04-12 15-10-58.bmp");
  EXPECT_EQ(ReadBytes(AppPath("cap/2008-04-12 15-10-58.bmp")),
            GrabScreenBitmap(desktop_, 40, 30, 100, 50));
  EXPECT_EQ(state_.Selection.Left, 150) << "the remembered region is not changed";
  EXPECT_EQ(state_.Selection.Width, 300);
}

// No active window is set, so the capture reports NoActiveWindow and leaves the folder empty.
TEST_F(DirectCaptureTest, TheActiveWindowKeyOverTheDesktopWritesNothingAndSaysSo) {
  const auto written = CaptureActiveWindow(state_, desktop_);
  EXPECT_EQ(written.outcome, DirectCaptureOutcome::NoActiveWindow);
  EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap")));
}

TEST_F(DirectCaptureTest, TheFullScreenKeyWritesTheMonitorUnderThePointer) {
  desktop_.SetMonitors(kTwoMonitors);
  desktop_.PaintTestPattern();
  desktop_.SetCursor({700, 150});
  // The cursor at 700,150 is on the second monitor, so its 320 x 240 is written.
  const auto second = CaptureMonitorUnderPointer(state_, desktop_);
  ASSERT_TRUE(second.Written());
  EXPECT_EQ(ReadBytes(AppPath("cap/2008-04-12 15-10-58.bmp")),
            GrabScreenBitmap(desktop_, 640, 100, 320, 240));
  desktop_.SetCursor({5, 5});
  ASSERT_TRUE(CaptureMonitorUnderPointer(state_, desktop_).Written());
  // The second capture gets " (2)" because its base name is already taken.
  EXPECT_EQ(ReadBytes(AppPath("cap/2008-04-12 15-10-58 (2).bmp")),
            GrabScreenBitmap(desktop_, 0, 0, 640, 480));
  EXPECT_EQ(state_.Selection.Left, 150) << "the remembered region is not changed";
}

}  // namespace
}  // namespace morrowlin
