// SPDX-License-Identifier: MIT
// The long capture on the simulated desktop: a page taller than its view
// shows below a header that never moves, the user's scrolling or 自动滚动
// moves it, and what the session joins must be the header once and then the
// page's rows, pixel for pixel, or say why it stopped.
#include "capture/long/long_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ui_texts.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

constexpr PixelRect kView{40, 30, 120, 100};
constexpr std::int32_t kHeaderRows = 16;
constexpr std::int32_t kPageRows = 700;
constexpr std::int32_t kRowsPerNotch = 30;
// The page's top row when it shows its end.
constexpr std::int32_t kLastTop = kPageRows - (kView.h - kHeaderRows);
// Beats enough for the longest auto-scroll of the page.
constexpr int kMostBeats = 2000;

// A colour no other pixel of the page shares, row and column mixed so that
// no two rows are alike.
sim::Rgb PageColour(std::int32_t x, std::int32_t y) {
  std::uint32_t v =
      static_cast<std::uint32_t>(y) * 2654435761U ^ static_cast<std::uint32_t>(x) * 40503U;
  v ^= v >> 13;
  return v & 0xFFFFFFU;
}

std::vector<sim::Rgb> Rows(std::int32_t rows, std::int32_t seed) {
  std::vector<sim::Rgb> pixels;
  for (std::int32_t y = 0; y < rows; ++y)
    for (std::int32_t x = 0; x < kView.w; ++x) pixels.push_back(PageColour(x, y + seed));
  return pixels;
}

// The page's pixels as the picture holds them: blue, green, red.
std::vector<std::uint8_t> AsPicture(const std::vector<sim::Rgb>& pixels) {
  std::vector<std::uint8_t> bytes;
  for (const sim::Rgb c : pixels) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    bytes.push_back(static_cast<std::uint8_t>(c >> 16));
  }
  return bytes;
}

std::vector<std::uint8_t> Joined(const PixelStrips& strips) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t y = 0; y < strips.Height(); ++y) {
    const std::uint8_t* row = strips.Row(y);
    bytes.insert(bytes.end(), row, row + strips.RowBytes());
  }
  return bytes;
}

class LongCaptureTest : public testing::SimDesktopTest {
 protected:
  LongCaptureTest() {
    desktop_.PaintTestPattern();
    header_ = Rows(kHeaderRows, 1000000);
    page_ = Rows(kPageRows, 0);
    desktop_.ShowPage({kView, header_, page_, kRowsPerNotch});
  }

  // The header once, then the page's rows from the top to `lastRow`.
  std::vector<std::uint8_t> Expected(std::int32_t lastRow = kPageRows) const {
    std::vector<sim::Rgb> pixels = header_;
    pixels.insert(pixels.end(), page_.begin(),
                  page_.begin() + static_cast<std::ptrdiff_t>(lastRow) * kView.w);
    return AsPicture(pixels);
  }

  static void Beats(LongCapture& capture, int beats) {
    for (int i = 0; i < beats; ++i) capture.Beat();
  }

  // The beats after a move of the page that a real window would give it.
  static void Settle(LongCapture& capture) { Beats(capture, 2); }

  bool Logged(const std::string& part) const {
    for (const std::string& line : desktop_.LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<sim::Rgb> header_;
  std::vector<sim::Rgb> page_;
};

TEST_F(LongCaptureTest, TheUsersScrollingToTheEndGivesTheHeaderOnceAndTheWholePage) {
  struct ScrollCase {
    const char* what;
    std::vector<std::int32_t> steps;  // rows the user moves the page between beats
  };
  const ScrollCase cases[] = {
      {"even steps", std::vector<std::int32_t>(30, kRowsPerNotch)},
      {"uneven steps", {7, 45, 13, 60, 1, 70, 29, 50, 3}},
      {"a step back on the way", {60, 60, -40, 20, 70, -70, 70}},
      {"beats with no move between", {40, 0, 0, 40, 0, 40}},
  };
  for (const ScrollCase& c : cases) {
    desktop_.ShowPage({kView, header_, page_, kRowsPerNotch});
    LongCapture capture(desktop_, kView);
    Settle(capture);
    for (const std::int32_t step : c.steps) {
      desktop_.ScrollPageBy(step);
      capture.Beat();
    }
    while (desktop_.PageTop() < kLastTop) {  // the rest
      desktop_.ScrollPageBy(kRowsPerNotch * 2);
      capture.Beat();
    }
    capture.Beat();  // equal to the last: skipped

    EXPECT_EQ(capture.Progress(),
              (LongProgress{PixelSize{kView.w, kHeaderRows + kPageRows}, false, ""}))
        << c.what;
    const std::optional<PixelStrips> picture = capture.Finish();
    ASSERT_TRUE(picture) << c.what;
    EXPECT_EQ(Joined(*picture), Expected()) << c.what;
  }
}

TEST_F(LongCaptureTest, AutoScrollSendsNotchesToThePageUntilItsEndAndStopsByItself) {
  LongCapture capture(desktop_, kView);
  Settle(capture);
  capture.StartAutoScroll();
  int beats = 0;
  while (capture.Progress().autoScrolling && beats < kMostBeats) {
    capture.Beat();
    ++beats;
  }
  EXPECT_FALSE(capture.Progress().autoScrolling) << "still scrolling after " << beats << " beats";
  // The page's last move brings it to its end; three more bring nothing.
  const int notchesToTheEnd = (kLastTop + kRowsPerNotch - 1) / kRowsPerNotch;
  EXPECT_EQ(desktop_.PageTop(), kLastTop);
  EXPECT_EQ(desktop_.NotchesOnPage(), notchesToTheEnd + kAutoScrollFruitlessSteps);
  EXPECT_EQ(desktop_.NotchesElsewhere(), 0);
  EXPECT_EQ(capture.Progress().status, "");
  const std::optional<PixelStrips> picture = capture.Finish();
  ASSERT_TRUE(picture);
  EXPECT_EQ(Joined(*picture), Expected());
}

TEST_F(LongCaptureTest, AutoScrollAskedBeforeTheFirstTakeStartsOnceItIsIn) {
  LongCapture capture(desktop_, kView);
  capture.StartAutoScroll();
  EXPECT_TRUE(capture.Progress().autoScrolling);
  for (int beats = 0; beats < kMostBeats && capture.Progress().autoScrolling; ++beats) {
    capture.Beat();
  }
  EXPECT_FALSE(capture.Progress().autoScrolling);
  const std::optional<PixelStrips> picture = capture.Finish();
  ASSERT_TRUE(picture);
  EXPECT_EQ(Joined(*picture), Expected());
}

TEST_F(LongCaptureTest, TheFirstTakeWaitsUntilTheScreenStandsStill) {
  LongCapture capture(desktop_, kView);
  desktop_.SetPixel(kView.x + 3, kView.y + 50, 0x010203);  // the overlay still leaving
  capture.Beat();
  desktop_.ShowPage({kView, header_, page_, kRowsPerNotch});
  capture.Beat();
  EXPECT_EQ(capture.Progress().size.height, 0);
  capture.Beat();
  EXPECT_EQ(capture.Progress().size.height, kView.h);
  const std::optional<PixelStrips> picture = capture.Finish();
  ASSERT_TRUE(picture);
  EXPECT_EQ(Joined(*picture), Expected(kView.h - kHeaderRows));
}

TEST_F(LongCaptureTest, FinishingBeforeAnyBeatGivesTheRectangleAsItIsThenNothingMore) {
  LongCapture capture(desktop_, kView);
  std::optional<PixelStrips> picture = capture.Finish();
  ASSERT_TRUE(picture);
  EXPECT_EQ(Joined(*picture), Expected(kView.h - kHeaderRows));
  EXPECT_FALSE(capture.Finish());
  capture.Beat();  // a beat after the end touches nothing
  capture.StartAutoScroll();
  EXPECT_EQ(desktop_.NotchesOnPage(), 0);
}

TEST_F(LongCaptureTest, AJumpPastTheViewIsToldAndWhatWasJoinedBeforeIsKept) {
  LongCapture capture(desktop_, kView);
  Settle(capture);
  desktop_.ScrollPageBy(50);
  capture.Beat();
  desktop_.ScrollPageBy(kView.h);  // farther than the view shows
  capture.Beat();
  capture.StartAutoScroll();  // refused once stopped

  EXPECT_EQ(capture.Progress(),
            (LongProgress{PixelSize{kView.w, kView.h + 50}, false, kLongCaptureGapText}));
  EXPECT_EQ(desktop_.NotchesOnPage(), 0);
  desktop_.ScrollPageBy(-kView.h);  // back where it joined: still stopped
  capture.Beat();
  const std::optional<PixelStrips> picture = capture.Finish();
  ASSERT_TRUE(picture);
  EXPECT_EQ(Joined(*picture), Expected(kView.h - kHeaderRows + 50));
  EXPECT_TRUE(Logged("long capture: stopped joining"));
}

TEST_F(LongCaptureTest, TheLimitStopsAutoScrollAndIsTold) {
  LongCaptureLimits limits;
  limits.maxHeight = 300;
  LongCapture capture(desktop_, kView, limits);
  Settle(capture);
  capture.StartAutoScroll();
  for (int beats = 0; beats < kMostBeats && capture.Progress().autoScrolling; ++beats) {
    capture.Beat();
  }
  const LongProgress progress = capture.Progress();
  EXPECT_FALSE(progress.autoScrolling);
  EXPECT_EQ(progress.status, kLongCaptureLimitText);
  EXPECT_LE(progress.size.height, 300);
  EXPECT_LT(desktop_.PageTop(), kLastTop);
  const std::optional<PixelStrips> picture = capture.Finish();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Height(), progress.size.height);
  const std::vector<std::uint8_t> expected = Expected(progress.size.height - kHeaderRows);
  EXPECT_EQ(Joined(*picture), expected);
}

TEST_F(LongCaptureTest, AutoScrollWithNoWindowUnderTheRectangleStopsAndLogs) {
  const PixelRect beside{kView.x + kView.w + 10, kView.y, 100, 100};
  LongCapture capture(desktop_, beside);
  Settle(capture);
  capture.StartAutoScroll();
  EXPECT_FALSE(capture.Progress().autoScrolling);
  EXPECT_EQ(desktop_.NotchesOnPage(), 0);
  EXPECT_TRUE(Logged("no window took the wheel"));
}

}  // namespace
}  // namespace morrowlin
