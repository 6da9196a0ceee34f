// SPDX-License-Identifier: MIT
// A recording on the simulated desktop: the screen changes between takes,
// the file is decoded by an independent decoder and compared with what the
// screen showed, frame by frame, with the delays the clock gave.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "capture/record/pointer_drawing.h"
#include "capture/record/recording_layout.h"
#include "capture/record/recording_session.h"
#include "gif_decode.h"
#include "sim_fixture.h"

namespace morrowlin::testing {
namespace {

// The region is x, y, width, height, so it covers columns 20 to 59 and rows 10 to 39; the 100 by
// 100 blue fill in the first test covers all of it.
constexpr PixelRect kRegion{20, 10, 40, 30};
// Colours are 0x00RRGGBB, the same form RegionNow returns and the decoded screens are compared
// against.
constexpr sim::Rgb kRed = 0xFF0000;
constexpr sim::Rgb kGreen = 0x00FF00;
constexpr sim::Rgb kBlue = 0x0000FF;
constexpr sim::Rgb kWhite = 0xFFFFFF;

// Each test gets a fresh simulated desktop; the sessions write into the capture folder, and the
// tests count what is left there to see what a session leaves behind.
class RecordingTest : public SimDesktopTest {
 protected:
  // The folder must exist before any Start, and std::filesystem::directory_iterator in
  // FilesInFolder throws when its directory is missing.
  RecordingTest() { desktop_.MakeDirectory(Folder()); }

  std::string Folder() const { return desktop_.AppDir() + "\\captures"; }
  // Lists every entry in the capture folder through its host path, so a stray temporary file of
  // any name is counted.
  std::vector<std::filesystem::path> FilesInFolder() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(sim::SimFiles::HostPath(Folder()))) {
      found.push_back(entry.path());
    }
    return found;
  }
  // The rectangle is half-open: a width of 5 starting at x fills x to x+4, which is what the
  // decoder's changed-area sizes are checked against.
  void Fill(const PixelRect& rect, sim::Rgb colour) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) desktop_.SetPixel(x, y, colour);
    }
  }
  // The region as the screen shows it now, 0x00RRGGBB rows top to bottom.
  std::vector<std::uint32_t> RegionNow(const PixelRect& region = kRegion) const {
    // Row-major from the region's top-left, so the pixel at region offset (dx, dy) sits at index
    // dy * w + dx; the pointer test relies on this.
    std::vector<std::uint32_t> pixels;
    for (int y = region.y; y < region.y + region.h; ++y) {
      for (int x = region.x; x < region.x + region.w; ++x) pixels.push_back(desktop_.Pixel(x, y));
    }
    return pixels;
  }
  // Every queued frame written, so that what a test checks never depends
  // on how fast the writer's thread runs.
  RecordingOptions Steady() const {
    RecordingOptions options;
    // A queue far longer than any test's tick count keeps framesLeftOut at zero, and with the
    // pointer off the frames equal RegionNow exactly.
    options.queuedFramesMost = 1000;
    options.drawPointer = false;
    return options;
  }
  std::unique_ptr<RecordingSession> Start(const RecordingOptions& options,
                                          const PixelRect& region = kRegion) {
    // The failure is checked without stopping the test, so callers still ASSERT on the returned
    // pointer before using it.
    RecordingFailure failure = RecordingFailure::None;
    // Every session started here begins at kStartMs, so all later Tick and Stop times are written
    // as offsets from it.
    auto session = RecordingSession::Start(desktop_, region, Folder(), options, kStartMs, failure);
    EXPECT_EQ(failure, RecordingFailure::None);
    return session;
  }
  DecodedGif Decode(const std::string& programPath) const {
    std::string why;
    // The file is read from the host path, not from the simulated desktop. A decode failure
    // reports why and yields an empty DecodedGif, so the later size checks fail instead of
    // indexing missing data.
    const auto decoded = DecodeGif(ReadBytes(sim::SimFiles::HostPath(programPath)), &why);
    EXPECT_TRUE(decoded) << why;
    return decoded.value_or(DecodedGif{});
  }

  // A nonzero start makes the tests show that durations are measured from the start time: stopping
  // at 5470 must give 470, not 5470.
  static constexpr std::int64_t kStartMs = 5000;
};

TEST_F(RecordingTest, TheFileShowsEveryDifferentFrameTakenForAsLongAsTheScreenShowedIt) {
  Fill(kRegion, kRed);
  const std::vector<std::uint32_t> first = RegionNow();
  // Start itself takes the first frame, which is why gif.screens[0] equals the picture from before
  // any Tick.
  auto session = Start(Steady());
  ASSERT_TRUE(session);
  // The default interval is 100 ms, so frames are due at +100, +200, +300 and +400.
  EXPECT_EQ(session->FrameIntervalMs(), 100);

  Fill({kRegion.x + 3, kRegion.y + 4, 5, 6}, kGreen);  // a small change
  EXPECT_EQ(session->Tick(kStartMs + 100), RecordingState::Recording);
  const std::vector<std::uint32_t> second = RegionNow();
  EXPECT_EQ(session->Tick(kStartMs + 150), RecordingState::Recording);  // nothing due
  Fill({0, 0, 100, 100}, kBlue);  // all of it, and more than it
  EXPECT_EQ(session->Tick(kStartMs + 200), RecordingState::Recording);
  const std::vector<std::uint32_t> third = RegionNow();
  EXPECT_EQ(session->Tick(kStartMs + 300), RecordingState::Recording);  // the same picture
  EXPECT_EQ(session->Tick(kStartMs + 400), RecordingState::Recording);

  // Stopping at +470 takes no new frame: the count of 5 is the start frame plus the four due
  // ticks, and the +150 tick took nothing.
  RecordingEnd end = session->Stop(kStartMs + 470);
  ASSERT_TRUE(end.file) << static_cast<int>(end.failure);
  EXPECT_EQ(end.file->Facts().durationMs, 470);
  // The two identical frames at +300 and +400 still count as taken, though they add no image to
  // the file.
  EXPECT_EQ(end.file->Facts().framesTaken, 5);
  EXPECT_EQ(end.file->Facts().framesLeftOut, 0);
  // The reported size must match the bytes actually on disk once Stop returns.
  EXPECT_EQ(end.file->Facts().bytes,
            std::filesystem::file_size(sim::SimFiles::HostPath(end.file->TemporaryPath())));
  // The temporary file is the program's own, in the capture folder.
  EXPECT_EQ(FilesInFolder().size(), 1U);
  EXPECT_TRUE(end.file->TemporaryPath().starts_with(Folder() + "\\~"));

  // Delays are in hundredths of a second: 0 to 100 ms gives 10, 100 to 200 ms gives 10, and 200 to
  // 470 ms gives 27.
  const DecodedGif gif = Decode(end.file->TemporaryPath());
  EXPECT_EQ(gif.width, kRegion.w);
  EXPECT_EQ(gif.height, kRegion.h);
  EXPECT_TRUE(gif.loopsForever);
  ASSERT_EQ(gif.screens.size(), 3U);
  EXPECT_EQ(gif.screens[0], first);
  EXPECT_EQ(gif.screens[1], second);
  EXPECT_EQ(gif.screens[2], third);
  // The unchanged frames lengthened the third: 0.1 s, 0.1 s, 0.27 s.
  EXPECT_EQ(gif.images[0].delay, 10);
  EXPECT_EQ(gif.images[1].delay, 10);
  EXPECT_EQ(gif.images[2].delay, 27);
  // The small change was written as itself alone.
  EXPECT_EQ(gif.images[1].width, 5);
  EXPECT_EQ(gif.images[1].height, 6);
}

TEST_F(RecordingTest, TheFinishedFileIsMovedWhereTheUserSaysOrRemovedWhenItIsDropped) {
  Fill(kRegion, kRed);
  {
    auto session = Start(Steady());
    // With no ticks the single start frame lasts the whole second, so the decoded delay is 100.
    RecordingEnd end = session->Stop(kStartMs + 1000);
    ASSERT_TRUE(end.file);
    const std::string saved = desktop_.AppDir() + "\\saved.gif";
    EXPECT_EQ(end.file->MoveTo(saved, true), NewFileOutcome::Written);
    // After a successful move the session no longer owns a temporary path, and the saved file lies
    // outside the capture folder, which is then empty.
    EXPECT_TRUE(end.file->TemporaryPath().empty());
    EXPECT_EQ(Decode(saved).images.size(), 1U);
    EXPECT_EQ(Decode(saved).images[0].delay, 100);
  }
  EXPECT_TRUE(FilesInFolder().empty());
  {
    auto session = Start(Steady());
    RecordingEnd end = session->Stop(kStartMs + 1000);
    ASSERT_TRUE(end.file);
    // A move that fails keeps the file where it was, for another try.
    desktop_.FailMoves(true);
    // With moves failing, MoveTo reports Failed and the temporary file stays in the folder.
    EXPECT_EQ(end.file->MoveTo(desktop_.AppDir() + "\\other.gif", true), NewFileOutcome::Failed);
    EXPECT_EQ(FilesInFolder().size(), 1U);
    // Moves are allowed again before the scope ends, so the cleanup when the result is dropped is
    // tested with moves working.
    desktop_.FailMoves(false);
  }
  // Dropped without a move (the user chose 取消): nothing is left.
  EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(RecordingTest, CancellingOrDroppingARecordingLeavesNothingBehind) {
  Fill(kRegion, kRed);
  {
    auto session = Start(Steady());
    Fill(kRegion, kGreen);
    session->Tick(kStartMs + 100);
    // Cancel removes the temporary file at once, before the session is destroyed.
    session->Cancel();
    EXPECT_TRUE(FilesInFolder().empty());
    // Nothing can be stopped once cancelled.
    EXPECT_FALSE(session->Stop(kStartMs + 200).file);
  }
  {
    // This session is destroyed after one tick without Stop or Cancel; its file must go too.
    auto session = Start(Steady());
    session->Tick(kStartMs + 100);
  }
  EXPECT_TRUE(FilesInFolder().empty());
  // Both sessions above must also have released their growing file and every GDI handle.
  EXPECT_EQ(desktop_.OpenGrowingFiles(), 0);
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(RecordingTest, TheTimeCapStopsTheRecordingWhereItWasReached) {
  Fill(kRegion, kRed);
  RecordingOptions options = Steady();
  options.longestMs = 1000;
  auto session = Start(options);
  std::int64_t at = kStartMs;
  RecordingState state = RecordingState::Recording;
  // The +5000 bound keeps a broken cap from looping forever; the colour alternates each tick (5100
  // gives blue, 5200 green) so every frame differs.
  while (state == RecordingState::Recording && at < kStartMs + 5000) {
    at += 100;
    Fill(kRegion, at % 200 == 0 ? kGreen : kBlue);
    state = session->Tick(at);
  }
  EXPECT_EQ(state, RecordingState::AtTimeCap);
  // The tick exactly at the cap is the one that returns AtTimeCap.
  EXPECT_EQ(at, kStartMs + 1000);
  // Elapsed time is held at the cap however late it is asked.
  EXPECT_EQ(session->ElapsedMs(kStartMs + 9000), 1000);
  // Ticks after it take nothing more.
  EXPECT_EQ(session->Tick(kStartMs + 1100), RecordingState::AtTimeCap);
  // The user sees the message and stops later: the file still ends at the cap.
  RecordingEnd end = session->Stop(kStartMs + 4000);
  ASSERT_TRUE(end.file);
  EXPECT_EQ(end.file->Facts().durationMs, 1000);
  // Ten frames are the start frame and the ticks at +100 to +900; the tick that reaches the cap
  // adds none.
  EXPECT_EQ(end.file->Facts().framesTaken, 10);
  const DecodedGif gif = Decode(end.file->TemporaryPath());
  ASSERT_EQ(gif.images.size(), 10U);
  int total = 0;
  for (const GifImageInfo& image : gif.images) total += image.delay;
  // The delays add up to 100 hundredths, the full 1000 ms cap, not the 4000 ms at which Stop was
  // called.
  EXPECT_EQ(total, 100);
}

TEST_F(RecordingTest, TheSizeCapStopsTheRecordingByItself) {
  Fill(kRegion, kRed);
  RecordingOptions options = Steady();
  options.largestBytes = 2000;
  auto session = Start(options);
  RecordingState state = RecordingState::Recording;
  // The size is known once the writer's thread has written: each tick
  // changes every pixel, so the file soon passes the cap.
  std::int64_t at = kStartMs;
  // The 2000-tick bound stops the loop if the size cap is never reached.
  for (int tick = 0; tick < 2000 && state == RecordingState::Recording; ++tick) {
    at += 100;
    for (int y = kRegion.y; y < kRegion.y + kRegion.h; ++y) {
      for (int x = kRegion.x; x < kRegion.x + kRegion.w; ++x) {
        desktop_.SetPixel(x, y,
                          static_cast<sim::Rgb>((x * 7919 + y * 104729 + tick * 31) & 0xFFFFFF));
      }
    }
    state = session->Tick(at);
    // The pause gives the writer's thread time to write, since the size cap can only be seen after
    // bytes reach the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(state, RecordingState::AtSizeCap);
  RecordingEnd end = session->Stop(at + 5000);
  ASSERT_TRUE(end.file);
  // The duration ends at the tick that met the cap, not at the later Stop time.
  EXPECT_EQ(end.file->Facts().durationMs, at - kStartMs);
  // Even when stopped by the size cap, the file must decode as a complete looping GIF.
  EXPECT_TRUE(Decode(end.file->TemporaryPath()).loopsForever);
}

// A write refused at any point ends the recording with the failure told and
// no file left: at the first bytes, halfway, or only at the end.
TEST_F(RecordingTest, AWriteThatFailsIsReportedAndLeavesNoFile) {
  // diskTakes is the number of bytes the simulated disk accepts before it fills up; failOnlyAtStop
  // skips the tick loop and fills the disk only after the last tick.
  struct Case {
    const char* name;
    std::uint64_t diskTakes;
    bool failOnlyAtStop;
  };
  for (const Case& c : {Case{"no byte", 0, false}, Case{"some frames", 3000, false},
                        Case{"the last frame", 0, true}}) {
    SCOPED_TRACE(c.name);
    Fill(kRegion, kRed);
    // In the "no byte" case the disk is full from the start, yet Start must still succeed; the
    // failure has to surface later through Tick.
    desktop_.FillDiskAfter(c.failOnlyAtStop ? std::nullopt : std::optional(c.diskTakes));
    auto session = Start(Steady());
    ASSERT_TRUE(session);
    RecordingState state = RecordingState::Recording;
    std::int64_t at = kStartMs;
    for (int tick = 0; tick < 500 && state == RecordingState::Recording && !c.failOnlyAtStop;
         ++tick) {
      at += 100;
      // Alternating the whole fill and moving a blue column one step per tick makes every frame
      // differ, so each tick queues a write.
      Fill(kRegion, tick % 2 == 0 ? kGreen : kWhite);
      Fill({kRegion.x + tick % kRegion.w, kRegion.y, 1, kRegion.h}, kBlue);
      state = session->Tick(at);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (c.failOnlyAtStop) {
      Fill(kRegion, kGreen);
      // One more changed frame is taken while the disk still accepts bytes; the full disk is set
      // only after it, so the failure can appear only during Stop.
      EXPECT_EQ(session->Tick(at += 100), RecordingState::Recording);
      desktop_.FillDiskAfter(0);
    } else {
      EXPECT_EQ(state, RecordingState::Failed);
      EXPECT_EQ(session->Failure(), RecordingFailure::NotWritten);
    }
    const RecordingEnd end = session->Stop(at + 100);
    EXPECT_FALSE(end.file);
    EXPECT_EQ(end.failure, RecordingFailure::NotWritten);
    EXPECT_TRUE(FilesInFolder().empty());
    // Every failure case must leave at least one log line.
    EXPECT_FALSE(desktop_.LogLines().empty());
    // The disk limit is cleared so the next case starts with an unlimited disk.
    desktop_.FillDiskAfter(std::nullopt);
  }
}

TEST_F(RecordingTest, ARecordingThatCannotStartOrGoOnSaysWhy) {
  Fill(kRegion, kRed);
  RecordingFailure failure = RecordingFailure::None;
  desktop_.RefuseNewGrowingFiles(true);
  // Refusing the growing file makes Start return null and report NoFile; a start time of 0 is
  // enough because no frame timing is checked here.
  EXPECT_FALSE(RecordingSession::Start(desktop_, kRegion, Folder(), Steady(), 0, failure));
  EXPECT_EQ(failure, RecordingFailure::NoFile);
  desktop_.RefuseNewGrowingFiles(false);

  // A region of zero width is reported as NoMemory.
  EXPECT_FALSE(RecordingSession::Start(desktop_, {0, 0, 0, 10}, Folder(), Steady(), 0, failure));
  EXPECT_EQ(failure, RecordingFailure::NoMemory);

  // This fault stays in effect until it is set again below; Start then fails with ScreenUnread and
  // leaves no file.
  desktop_.FailGdi(sim::SimScreen::GdiFault::CreateDIBSection);
  EXPECT_FALSE(RecordingSession::Start(desktop_, kRegion, Folder(), Steady(), 0, failure));
  EXPECT_EQ(failure, RecordingFailure::ScreenUnread);
  EXPECT_TRUE(FilesInFolder().empty());

  // The screen refuses the third take.
  desktop_.FailGdi(sim::SimScreen::GdiFault::CreateDIBSection, 2);
  auto session = Start(Steady());
  ASSERT_TRUE(session);
  // Start took the first frame and this tick the second; the tick at +200 is the refused third.
  EXPECT_EQ(session->Tick(kStartMs + 100), RecordingState::Recording);
  EXPECT_EQ(session->Tick(kStartMs + 200), RecordingState::Failed);
  EXPECT_EQ(session->Failure(), RecordingFailure::ScreenUnread);
  // After a screen failure, Stop reports the same failure and returns no file.
  const RecordingEnd end = session->Stop(kStartMs + 300);
  EXPECT_FALSE(end.file);
  EXPECT_EQ(end.failure, RecordingFailure::ScreenUnread);
  EXPECT_TRUE(FilesInFolder().empty());
  // The GDI fault is cleared here.
  desktop_.FailGdi(sim::SimScreen::GdiFault::None);
}

TEST_F(RecordingTest, TheFrameRateIsKeptInItsRangeAndALateTimerDoesNotBunchFrames) {
  struct Case {
    int framesPerSecond;
    std::int64_t intervalMs;
  };
  for (const Case c :
       {Case{-3, 200}, Case{0, 200}, Case{5, 200}, Case{10, 100}, Case{20, 50}, Case{1000, 50}}) {
    RecordingOptions options = Steady();
    options.framesPerSecond = c.framesPerSecond;
    auto session = Start(options);
    EXPECT_EQ(session->FrameIntervalMs(), c.intervalMs) << c.framesPerSecond;
  }
  Fill(kRegion, kRed);
  auto session = Start(Steady());
  Fill(kRegion, kGreen);
  // The next frame is due 100 ms after this late tick, at +550, not 100 ms after the last due
  // time.
  session->Tick(kStartMs + 450);  // late: one frame, not four
  Fill(kRegion, kBlue);
  session->Tick(kStartMs + 500);  // due only at 550
  Fill(kRegion, kWhite);
  // Frames are taken at 0, +450 and +550, so the delays are 45, 10 and 5 up to the stop at +600,
  // and the blue picture never reaches the file.
  session->Tick(kStartMs + 550);
  RecordingEnd end = session->Stop(kStartMs + 600);
  ASSERT_TRUE(end.file);
  EXPECT_EQ(end.file->Facts().framesTaken, 3);
  const DecodedGif gif = Decode(end.file->TemporaryPath());
  ASSERT_EQ(gif.images.size(), 3U);
  EXPECT_EQ(gif.images[0].delay, 45);
  EXPECT_EQ(gif.images[1].delay, 10);
  EXPECT_EQ(gif.images[2].delay, 5);
  EXPECT_EQ(gif.screens[2], RegionNow());
}

// Builds a 2 by 2 pointer picture from its top-left corner, one ARGB value for all four pixels,
// and one invert flag for all four.
PointerPicture TwoByTwoPointer(Point topLeft, std::uint32_t argb, std::uint8_t inverts) {
  return {
      topLeft, {2, 2}, std::vector<std::uint32_t>(4, argb), std::vector<std::uint8_t>(4, inverts)};
}

TEST_F(RecordingTest, ThePointerIsDrawnInWhenTheSettingSaysSo) {
  Fill(kRegion, kRed);
  const Point at{kRegion.x + 5, kRegion.y + 7};
  // The pointer is opaque blue at region offset (5, 7).
  desktop_.SetPointer(TwoByTwoPointer(at, 0xFF0000FF, 0));
  for (const bool drawn : {true, false}) {
    RecordingOptions options = Steady();
    options.drawPointer = drawn;
    auto session = Start(options);
    // Stopping with no tick leaves only the start frame, which is where the pointer is drawn in or
    // left out.
    RecordingEnd end = session->Stop(kStartMs + 100);
    ASSERT_TRUE(end.file);
    std::vector<std::uint32_t> expected = RegionNow();
    if (drawn) {
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
          // Index (7 + y) * 40 + 5 + x is the pointer pixel's place in RegionNow's row-major
          // layout.
          expected[static_cast<std::size_t>((7 + y) * kRegion.w + 5 + x)] = 0x0000FF;
        }
      }
    }
    EXPECT_EQ(Decode(end.file->TemporaryPath()).screens.at(0), expected) << drawn;
  }
  desktop_.SetPointer(std::nullopt);
}

// DrawPointerOver is given a 3 by 2 frame of 3-byte pixels with a 9-byte stride, laid out blue,
// green, red.
TEST(PointerDrawing, BlendsInvertsAndLeavesOutWhatLiesOutsideTheRegion) {
  // A 3x2 frame of grey at 100, 100 on the desktop.
  constexpr PixelRect kFrame{100, 100, 3, 2};
  constexpr std::uint8_t kGrey = 0x40;
  struct Case {
    const char* name;
    PointerPicture pointer;
    std::vector<std::uint8_t> expected;  // blue, green, red rows
  };
  const std::uint8_t g = kGrey;
  const std::uint8_t i = 0xFF - kGrey;
  const std::vector<Case> cases = {
      {"opaque, at the top-left corner",
       TwoByTwoPointer({100, 100}, 0xFF102030, 0),
       {0x30, 0x20, 0x10, 0x30, 0x20, 0x10, g, g, g, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10, g, g, g}},
      {"half see-through",
       TwoByTwoPointer({101, 101}, 0x80FFFFFF, 0),
       {g, g, g, g, g, g, g, g, g, g, g, g, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0}},
      {"inverting, half off the left",
       TwoByTwoPointer({99, 100}, 0, 1),
       {i, i, i, g, g, g, g, g, g, i, i, i, g, g, g, g, g, g}},
      {"off the bottom right", TwoByTwoPointer({103, 102}, 0xFF000000, 0),
       std::vector<std::uint8_t>(18, g)},
      {"far off, where a sum would wrap", TwoByTwoPointer({-2147483647, 2147483600}, 0xFF000000, 0),
       std::vector<std::uint8_t>(18, g)},
      {"pixels that do not match the size", PointerPicture{{100, 100}, {2, 2}, {0xFF000000}, {0}},
       std::vector<std::uint8_t>(18, g)},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh all-grey frame.
    std::vector<std::uint8_t> frame(18, kGrey);
    DrawPointerOver(frame.data(), 9, kFrame, c.pointer);
    EXPECT_EQ(frame, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morrowlin::testing

namespace morrowlin::testing {
namespace {

// Borders are 2 pixels thick and the bar sits 4 pixels from them: in "room below" the bar's y is
// 300 + 2 + 4 = 306 and its x is 100 - 2 = 98.
TEST(RecordingLayout, TheBorderLiesOutsideAndTheBarBesideWhereTheMonitorHasRoom) {
  constexpr PixelRect kMonitor{0, 0, 1000, 800};
  constexpr PixelSize kBar{200, 40};
  struct Case {
    const char* name;
    PixelRect region;
    PixelRect bar;
    bool inside;
  };
  const Case cases[] = {
      {"room below", {100, 100, 300, 200}, {98, 306, 200, 40}, false},
      {"at the bottom: above", {100, 600, 300, 198}, {98, 554, 200, 40}, false},
      {"as tall as the monitor: right", {100, 0, 300, 800}, {406, 0, 200, 40}, false},
      {"at the right edge and as tall: left", {700, 0, 300, 800}, {494, 0, 200, 40}, false},
      {"near the right edge: moved back onto the monitor",
       {900, 100, 90, 50},
       {800, 156, 200, 40},
       false},
      {"the whole monitor: inside, at the bottom right",
       {0, 0, 1000, 800},
       {800, 760, 200, 40},
       true},
  };
  for (const Case& c : cases) {
    const RecordingLayout layout = LayOutRecording(c.region, kBar, 2, 4, kMonitor);
    EXPECT_EQ(layout.bar, c.bar) << c.name;
    EXPECT_EQ(layout.barInside, c.inside) << c.name;
    // The sides touch the rectangle and never enter it.
    const PixelRect& r = c.region;
    // The top and bottom sides are 4 pixels wider than the region to cover the corners; the left
    // and right sides span only the region's height.
    EXPECT_EQ(layout.sides[0], (PixelRect{r.x - 2, r.y - 2, r.w + 4, 2})) << c.name;
    EXPECT_EQ(layout.sides[1], (PixelRect{r.x - 2, r.y + r.h, r.w + 4, 2})) << c.name;
    EXPECT_EQ(layout.sides[2], (PixelRect{r.x - 2, r.y, 2, r.h})) << c.name;
    EXPECT_EQ(layout.sides[3], (PixelRect{r.x + r.w, r.y, 2, r.h})) << c.name;
  }
}

}  // namespace
}  // namespace morrowlin::testing
