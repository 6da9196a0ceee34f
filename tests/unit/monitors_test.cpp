// SPDX-License-Identifier: MIT
// Several monitors: the overlay over all of them, selections and direct
// captures in desktop coordinates, negative ones included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "capture/direct/direct_capture.h"
#include "capture/grab/monitor_layout.h"
#include "capture/overlay/toolbar_layout.h"
#include "core/bitmap_file.h"
#include "core/bitmap_rows.h"
#include "core/dpi_scale.h"
#include "core/twips.h"
#include "overlay_session_fixture.h"
#include "screen_bitmap.h"
#include "settings/settings_file.h"
#include "shell/text_windows.h"

namespace morrowlin {
namespace {

using testing::DoubleClickOn;
using testing::DragOn;
using testing::GrabScreenBitmap;
using testing::KeyOn;
using testing::ReadBytes;
using testing::RecordingView;

// A 200 x 160 monitor at 150 % left of a 320 x 240 primary at 100 %, its
// top 20 pixels above the primary's: the virtual screen is -200, -20, 520 x 260.
const std::vector<MonitorInfo> kTwoMonitors = {
    {{0, 0, 320, 240}, 96, true},
    {{-200, -20, 200, 160}, 144, false},
};

class MonitorsTest : public testing::SimDesktopTest {
 protected:
  MonitorsTest() {
    desktop_.SetMonitors(kTwoMonitors);
    desktop_.PaintTestPattern();
    state_.Folders.ConfigFile = ConfigFile();
    state_.Folders.CaptureDir = desktop_.AppDir();
  }

  void Select(PixelRect picture) {
    // The selection in twips around the picture's one-pixel border.
    state_.Selection.Left = (picture.x - 1) * TWIPS_PER_PIXEL;
    state_.Selection.Top = (picture.y - 1) * TWIPS_PER_PIXEL;
    state_.Selection.Width = (picture.w + 2) * TWIPS_PER_PIXEL;
    state_.Selection.Height = (picture.h + 2) * TWIPS_PER_PIXEL;
  }

  ProgramState state_;
};

TEST_F(MonitorsTest, TheOverlayCoversEveryMonitorAndStoresDesktopCoordinates) {
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(state_, desktop_, view);
  overlay.Load();
  EXPECT_EQ(view.bounds_, (PixelRect{-200, -20, 520, 260}));
  ASSERT_NE(view.picture_, nullptr);
  // What the left monitor showed, frozen; black where no monitor is.
  const auto expected = *GrabScreenBitmap(desktop_, -150, -10, 100, 50);

  // Desktop pixels -151, -11 to -49, 41: the picture inside the outline is
  // -150, -10, 100 x 50 on the left monitor.
  DragOn(overlay, Point{-151, -11}, Point{-49, 41});
  const auto label = overlay.Session()->Scene().label;
  const auto toolbar = overlay.Session()->Scene().toolbar;
  ASSERT_TRUE(label.has_value() && toolbar.has_value());
  EXPECT_EQ(label->text, "100 × 50");
  // Kept on the left monitor, whose top is at -20: no room above, so below
  // the corner, beyond the toolbar that stands there too.
  EXPECT_EQ(toolbar->bounds.y, -11 + 52 + ScaleForDpi(kToolbarGap, 144)) << "below the outline";
  EXPECT_EQ(label->bounds.y, toolbar->bounds.y + toolbar->bounds.h + 3) << "beyond the toolbar";

  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClickOn(overlay, Point{-100, 10});
  ASSERT_TRUE(desktop_.ClipboardBitmap().has_value());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), expected);
  EXPECT_EQ((std::array{state_.Selection.Left, state_.Selection.Top, state_.Selection.Width,
                        state_.Selection.Height}),
            (std::array{-151 * 15, -11 * 15, 102 * 15, 52 * 15}));

  // The direct capture then finds the same region on the live screen.
  const auto direct = DirectCapture(state_, desktop_);
  ASSERT_TRUE(direct.Written());
  EXPECT_EQ(ReadBytes(sim::SimDesktop::HostPath(direct.file)), expected);
}

// 文字识别 over the strip below the left monitor: the text window is handed
// that strip as the page's ground, one grey, rather than the black a copy
// keeps there, and the rest as the screen shows it.
TEST_F(MonitorsTest, TextIsReadWithWhatNoMonitorShowsPaintedAsTheGround) {
  struct RecordingTexts : TextWindows {
    std::optional<Picture> picture;
    bool Open(Picture handed, PixelRect) override {
      picture = std::move(handed);
      return true;
    }
  } texts;
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(state_, desktop_, view, nullptr, nullptr, &texts);
  overlay.Load();
  // The picture inside the outline is -49, 101, 98 x 98; left of 0 and from
  // row 140 down no monitor shows it.
  DragOn(overlay, Point{-50, 100}, Point{50, 200});
  KeyOn(overlay, 'O', kCtrlHeld);
  ASSERT_TRUE(texts.picture.has_value());
  const auto rows = ReadBitmapRows(texts.picture->bitmapFile);
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ((std::array{rows->width, rows->height}), (std::array{98, 98}));
  const auto screen = *GrabScreenBitmap(desktop_, -49, 101, 98, 98);
  const auto shown = ReadBitmapRows(screen);
  ASSERT_TRUE(shown.has_value());
  const std::uint8_t* ground = rows->TopDownRow(39);
  EXPECT_TRUE(ground[0] == ground[1] && ground[1] == ground[2] && ground[0] != 0)
      << "a grey that is no black";
  for (int y = 0; y < 98; ++y) {
    for (int x = 0; x < 98; ++x) {
      const std::uint8_t* pixel = rows->TopDownRow(y) + static_cast<std::size_t>(x) * 3;
      const bool unshown = x < 49 && y >= 39;
      const std::uint8_t* expected =
          unshown ? ground : shown->TopDownRow(y) + static_cast<std::size_t>(x) * 3;
      ASSERT_TRUE(std::equal(pixel, pixel + 3, expected)) << x << "," << y;
    }
  }
}

TEST_F(MonitorsTest, ARegionOffEveryMonitorWritesNothingAndOnePartlyOffIsBlackThere) {
  // Beyond the right edge of the primary (a resolution lowered since), and in
  // the gap below the left monitor.
  for (const PixelRect off : {PixelRect{400, 10, 50, 50}, PixelRect{-190, 150, 40, 40}}) {
    Select(off);
    const auto result = DirectCapture(state_, desktop_);
    EXPECT_EQ(result.outcome, DirectCaptureOutcome::OffEveryMonitor) << off.x;
    EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  }
  ASSERT_FALSE(desktop_.LogLines().empty());

  // Across the primary's right edge: the file keeps the remembered size and
  // what no monitor shows is black.
  Select({300, 10, 40, 20});
  const auto result = DirectCapture(state_, desktop_);
  ASSERT_TRUE(result.Written());
  const auto file = ReadBytes(sim::SimDesktop::HostPath(result.file));
  ASSERT_EQ(file.size(), kBitmapHeadersSize + ImageSize(40, 20));
  const auto pixelAt = [&](int x, int y) {  // in the picture, top-down
    const std::size_t at = kBitmapHeadersSize + static_cast<std::size_t>(19 - y) * RowStride(40) +
                           static_cast<std::size_t>(x) * 3;
    return static_cast<sim::Rgb>(file[at] | file[at + 1] << 8 | file[at + 2] << 16);
  };
  EXPECT_EQ(pixelAt(19, 5), sim::SimDesktop::PatternColour(319, 15));
  EXPECT_EQ(pixelAt(20, 5), 0u);
  EXPECT_EQ(pixelAt(39, 19), 0u);
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(MonitorsTest, TheScreenIsCopiedInOneGoAndWhatNoMonitorShowsIsBlack) {
  // The whole virtual screen: the strip below the left monitor (-200, 140 to
  // 0, 240) and the one above the primary (0, -20 to 320, 0) show nothing.
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(state_, desktop_, view);
  const auto before = desktop_.GdiCalls().size();
  overlay.Load();
  const auto& calls = desktop_.GdiCalls();
  EXPECT_EQ(std::count(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end(), "BitBlt"),
            1)
      << "one moment of every monitor";
  const auto picture = *view.picture_->CropToBitmapFile({-200, -20, 520, 260});
  const auto pixelAt = [&](int x, int y) {  // desktop coordinates
    const std::size_t at = kBitmapHeadersSize +
                           static_cast<std::size_t>(259 - (y + 20)) * RowStride(520) +
                           static_cast<std::size_t>(x + 200) * 3;
    return static_cast<sim::Rgb>(picture[at] | picture[at + 1] << 8 | picture[at + 2] << 16);
  };
  EXPECT_EQ(pixelAt(-150, 200), 0u) << "below the left monitor";
  EXPECT_EQ(pixelAt(100, -10), 0u) << "above the primary";
  EXPECT_EQ(pixelAt(-150, 100), sim::SimDesktop::PatternColour(-150, 100));
  EXPECT_EQ(pixelAt(319, 239), sim::SimDesktop::PatternColour(319, 239));
}

TEST(HiddenParts, AreWhatNoMonitorShowsWithoutOverlaps) {
  EXPECT_EQ(HiddenParts(kTwoMonitors, {-200, -20, 520, 260}),
            (std::vector<PixelRect>{{0, -20, 320, 20}, {-200, 140, 200, 100}}));
  EXPECT_TRUE(HiddenParts(kTwoMonitors, {10, 10, 50, 50}).empty());
  EXPECT_EQ(HiddenParts(kTwoMonitors, {300, 10, 40, 20}),
            (std::vector<PixelRect>{{320, 10, 20, 20}}));
  EXPECT_EQ(HiddenParts({}, {1, 2, 3, 4}), (std::vector<PixelRect>{{1, 2, 3, 4}}));
}

TEST_F(MonitorsTest, TheDirectHotkeyWhileTheOverlayIsOpenTakesTheFrozenScreen) {
  Select({10, 10, 30, 20});
  const auto before = *GrabScreenBitmap(desktop_, 10, 10, 30, 20);
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  // As the main window keeps it, told by the overlay's presenter.
  OpenOverlay open;
  OverlayPresenter overlay(state_, desktop_, view, nullptr, &open);
  overlay.Load();
  ASSERT_NE(open.Frozen(), nullptr);
  // The overlay now covers the live screen (here: it painted it red).
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) desktop_.SetPixel(x, y, 0xFF0000);
  const auto result = DirectCapture(state_, desktop_, open.Frozen());
  ASSERT_TRUE(result.Written());
  EXPECT_EQ(ReadBytes(sim::SimDesktop::HostPath(result.file)), before);

  // Once the overlay is gone, the live screen again.
  KeyOn(overlay, kEscapeKey);
  EXPECT_EQ(open.Frozen(), nullptr);
  const auto after = DirectCapture(state_, desktop_, open.Frozen());
  ASSERT_TRUE(after.Written());
  EXPECT_EQ(ReadBytes(sim::SimDesktop::HostPath(after.file)),
            *GrabScreenBitmap(desktop_, 10, 10, 30, 20));
  EXPECT_NE(ReadBytes(sim::SimDesktop::HostPath(after.file)), before);
}

TEST_F(MonitorsTest, TheMonitorLayoutIsReadAtEveryOpening) {
  RecordingView first(desktop_.CreateWindowWithDefaultProcedure());
  {
    OverlayPresenter overlay(state_, desktop_, first);
    overlay.Load();
    KeyOn(overlay, kEscapeKey);
  }
  EXPECT_EQ(first.bounds_, (PixelRect{-200, -20, 520, 260}));
  // The left monitor unplugged while the program runs.
  desktop_.SetMonitors({kTwoMonitors[0]});
  RecordingView second(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(state_, desktop_, second);
  overlay.Load();
  EXPECT_EQ(second.bounds_, (PixelRect{0, 0, 320, 240}));
}

}  // namespace
}  // namespace morrowlin

namespace morrowlin {
namespace {

TEST_F(MonitorsTest, AWindowTakenOnAMonitorLeftOfThePrimaryIsCutWhereItIs) {
  const PixelRect window{-150, 10, 100, 50};
  WindowRecord record;
  record.handle = 0x4242;
  record.bounds = window;
  desktop_.SetWindows({record});
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(state_, desktop_, view);
  overlay.Load();
  const auto expected = GrabScreenBitmap(desktop_, window.x, window.y, window.w, window.h);
  const Point inside{-100, 30};
  overlay.Edit([&](OverlaySession& s) { return s.Press(kLeftButton, 0, inside); });
  overlay.Edit([&](OverlaySession& s) { return s.Release(kLeftButton, 0, inside); });
  overlay.Edit([](OverlaySession& s) { return s.KeyDown(kEnterKey, 0); });
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), *expected);
  EXPECT_EQ(state_.Selection.Left, -151 * TWIPS_PER_PIXEL);
}

}  // namespace
}  // namespace morrowlin
