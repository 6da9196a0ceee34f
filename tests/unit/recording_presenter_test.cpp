// SPDX-License-Identifier: MIT
// A recording as the program runs it on the simulated desktop: the bar's
// texts, where the finished file goes for 保存, 复制 and 取消, and what the
// user is told when it stops by itself or fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/input_state.h"
#include "core/ui_texts.h"
#include "core/virtual_keys.h"
#include "gif_decode.h"
#include "overlay_session_fixture.h"
#include "shell/main_window.h"
#include "shell/recording_presenter.h"
#include "shell/tray_menu.h"
#include "sim_fixture.h"

namespace morrowlin::testing {
namespace {

// A 24 by 16 pixel area at (10, 10): Fill walks x from kRegion.x up to x + w and y likewise, so
// each call paints 384 pixels.
constexpr PixelRect kRegion{10, 10, 24, 16};

// What the presenter asked of the bar, in order.
class RecordingBar : public morrowlin::RecordingView {
 public:
  // The bar's handle is what message boxes owned by the bar must name as their owner, as the
  // failed-save test checks.
  WindowHandle Window() override { return kBar; }
  // Each elapsed report becomes "elapsed N", so the tests can compare the exact times the
  // presenter passed, such as "elapsed 0" at Start and "elapsed 1000" at the first Tick.
  void ShowElapsed(std::int64_t elapsedMs) override {
    shown.push_back("elapsed " + std::to_string(elapsedMs));
  }
  void ShowFinished(const std::string& facts) override { shown.push_back("finished " + facts); }
  // Tests check shown.back() for this entry to see that the presenter closed the bar after saving,
  // copying, discarding, failing or keeping for exit.
  void Close() override { shown.emplace_back("closed"); }

  // Also passed to MainWindow below; tests compare message-box owners against it.
  static constexpr WindowHandle kBar = 0x4242;
  std::vector<std::string> shown;
};

class RecordingPresenterTest : public SimDesktopTest {
 protected:
  // state_ and bar_ are declared before presenter_, so both are built before the presenter is
  // given them; moving presenter_ above them in the class would hand it unbuilt objects.
  RecordingPresenterTest() : presenter_(state_, desktop_, bar_) {
    state_.Folders.CaptureDir = desktop_.AppDir() + "\\截图";
    state_.Windows.MainWindow = 0x77;
    // The folder has to exist on the simulated desktop before a recording starts; the folder test
    // deletes it again to check that it is made anew.
    desktop_.MakeDirectory(state_.Folders.CaptureDir);
    // Red is the first frame's colour; RecordTwoSeconds paints green after Start, so the GIF gets
    // two differing frames.
    Fill(0xFF0000);
  }
  void Fill(sim::Rgb colour) {
    for (int y = kRegion.y; y < kRegion.y + kRegion.h; ++y) {
      for (int x = kRegion.x; x < kRegion.x + kRegion.w; ++x) desktop_.SetPixel(x, y, colour);
    }
  }
  // Reads the host directory behind the simulated capture folder; directory order is not fixed, so
  // callers either count the names or sort them first.
  std::vector<std::string> CaptureFolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(sim::SimFiles::HostPath(state_.Folders.CaptureDir))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  // Two seconds of red, then green.
  void RecordTwoSeconds() {
    // Start at 0 shows "elapsed 0"; Tick at 1000 takes the green frame; Stop at 2000 gives the
    // finished text "00:02.0", and the GIF holds two images.
    ASSERT_TRUE(presenter_.Start(kRegion, 0));
    Fill(0x00FF00);
    presenter_.Tick(1000);
    presenter_.Stop(2000);
    ASSERT_EQ(presenter_.Phase(), RecordingPhase::Finished);
  }

  ProgramState state_;
  RecordingBar bar_;
  RecordingPresenter presenter_;
};

TEST_F(RecordingPresenterTest, TheBarShowsTheTimeThenWhatWasRecorded) {
  RecordTwoSeconds();
  ASSERT_EQ(bar_.shown.size(), 3U);
  EXPECT_EQ(bar_.shown[0], "elapsed 0");
  EXPECT_EQ(bar_.shown[1], "elapsed 1000");
  // The time and the size are joined by a full-width comma, as RecordingFactsText produces at the
  // end of this file.
  EXPECT_TRUE(bar_.shown[2].starts_with("finished 00:02.0，")) << bar_.shown[2];
  EXPECT_TRUE(bar_.shown[2].ends_with(" KB")) << bar_.shown[2];
}

TEST_F(RecordingPresenterTest, SavingMovesTheFileToTheNameChosenInTheGifDialog) {
  RecordTwoSeconds();
  // A cancelled dialog keeps the recording for another choice.
  desktop_.AnswerSaveDialogs({""});
  presenter_.Save();
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Finished);
  // The type's extension is added to a name typed without one.
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\演示"});
  presenter_.Save();
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Idle);
  EXPECT_EQ(desktop_.SaveDialogFilters().back(), kGifSaveFilter);
  const auto gif = DecodeGif(ReadBytes(AppPath("演示.gif")));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->images.size(), 2U);
  // Saving moves the temporary file out, so the capture folder is left empty.
  EXPECT_TRUE(CaptureFolderNames().empty());
  EXPECT_EQ(bar_.shown.back(), "closed");
  // Told as any saved capture is (the test's program shows no tray icon).
  ASSERT_GE(desktop_.LogLines().size(), 2U);
  EXPECT_EQ(
      desktop_.LogLines()[desktop_.LogLines().size() - 2],
      std::string("notice: ") + kRecordingSavedTitle + ": " + desktop_.AppDir() + "\\演示.gif");
}

TEST_F(RecordingPresenterTest, AFailedSaveIsToldAndTheRecordingWaits) {
  RecordTwoSeconds();
  // With moves failing, the temporary file cannot reach the chosen name; the presenter stays
  // Finished so the user can choose again.
  desktop_.FailMoves(true);
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\a.gif"});
  presenter_.Save();
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].text, kFileNotSavedText);
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].owner, RecordingBar::kBar);
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Finished);
  EXPECT_EQ(CaptureFolderNames().size(), 1U);  // still the temporary file
  // Reset so later steps in this fixture can move files again.
  desktop_.FailMoves(false);
}

TEST_F(RecordingPresenterTest, CopyingPutsATimeStampedFileOnTheClipboardAsAFile) {
  // Both recordings get the same time stamp from the simulated desktop, so the second copy takes
  // the " (2)" suffix instead of overwriting the first.
  for (const char* expected : {"2008-04-12 15-10-58.gif", "2008-04-12 15-10-58 (2).gif"}) {
    RecordTwoSeconds();
    presenter_.Copy();
    EXPECT_EQ(presenter_.Phase(), RecordingPhase::Idle);
    const std::string file = state_.Folders.CaptureDir + "\\" + expected;
    EXPECT_EQ(desktop_.ClipboardFile(), file);
    EXPECT_TRUE(DecodeGif(ReadBytes(sim::SimFiles::HostPath(file))));
  }
  // Copied recordings stay in the capture folder, since the clipboard holds only their path.
  EXPECT_EQ(CaptureFolderNames().size(), 2U);
  // A held clipboard is told; the file stays in the folder.
  RecordTwoSeconds();
  desktop_.HoldClipboardFilesElsewhere(true);
  presenter_.Copy();
  ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(desktop_.MessageBoxesShown().back().text, kClipboardHeldText);
  // The held clipboard leaves a third file in the folder: the two earlier copies and this one.
  EXPECT_EQ(CaptureFolderNames().size(), 3U);
}

TEST_F(RecordingPresenterTest, CancellingLeavesNothingWhetherRecordingOrStopped) {
  ASSERT_TRUE(presenter_.Start(kRegion, 0));
  // Discarding mid-recording has to remove the file that Start already made.
  presenter_.Discard();
  EXPECT_TRUE(CaptureFolderNames().empty());
  RecordTwoSeconds();
  presenter_.Discard();
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Idle);
  EXPECT_TRUE(CaptureFolderNames().empty());
  EXPECT_EQ(bar_.shown.back(), "closed");
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
}

// 退出程序 asks nothing of a recording: one still being taken and one
// waiting for 保存, 复制 or 取消 are both kept, each under a name of its own.
TEST_F(RecordingPresenterTest, TheExitKeepsWhatWasRecordedInTheCaptureFolder) {
  ASSERT_TRUE(presenter_.Start(kRegion, 0));
  Fill(0x00FF00);
  presenter_.Tick(1000);
  // Kept while still recording; the first file takes the plain time-stamped name.
  presenter_.KeepForExit(2000);
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Idle);
  EXPECT_EQ(bar_.shown.back(), "closed");
  // Back to red so the second recording again has two differing frames.
  Fill(0xFF0000);
  RecordTwoSeconds();
  presenter_.KeepForExit(3000);
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Idle);

  std::vector<std::string> names = CaptureFolderNames();
  // A space (0x20) sorts before a dot (0x2E), so the " (2)" name comes first.
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names,
            (std::vector<std::string>{"2008-04-12 15-10-58 (2).gif", "2008-04-12 15-10-58.gif"}));
  for (const std::string& name : names) {
    const auto gif =
        DecodeGif(ReadBytes(sim::SimFiles::HostPath(state_.Folders.CaptureDir) / name));
    ASSERT_TRUE(gif) << name;
    EXPECT_EQ(gif->images.size(), 2U) << name;
  }
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  ASSERT_FALSE(desktop_.LogLines().empty());
  EXPECT_EQ(desktop_.LogLines().back(), "record: kept at exit as " + state_.Folders.CaptureDir +
                                            "\\2008-04-12 15-10-58 (2).gif");
}

TEST_F(RecordingPresenterTest, TheSettingsGiveTheRateAndTheCapAndACapIsSaid) {
  // 50 frames a second is clamped to 20, which gives the 1000 / 20 = 50 ms interval checked next.
  state_.Recording.FramesPerSecond = 50;  // clamped to 20
  state_.Recording.LongestSeconds = 2;
  ASSERT_TRUE(presenter_.Start(kRegion, 0));
  EXPECT_EQ(presenter_.FrameIntervalMs(), 50);
  // Ticks every 50 ms until the two-second cap stops the recording; the 10000 ms bound only ends
  // the loop if the cap never fires.
  for (std::int64_t at = 50; presenter_.Phase() == RecordingPhase::Recording && at < 10000;
       at += 50) {
    presenter_.Tick(at);
  }
  ASSERT_EQ(presenter_.Phase(), RecordingPhase::Finished);
  EXPECT_TRUE(bar_.shown.back().starts_with("finished 00:02.0，")) << bar_.shown.back();
  // A stop caused by the cap adds the cap text on its own line after the facts.
  EXPECT_TRUE(bar_.shown.back().ends_with(std::string("\n") + kRecordingTimeCapText));
}

TEST_F(RecordingPresenterTest, ARecordingThatCannotStartOrFailsIsToldAndClosed) {
  // With no growing file allowed, Start returns false, shows kRecordingNoFileText and closes the
  // bar.
  desktop_.RefuseNewGrowingFiles(true);
  EXPECT_FALSE(presenter_.Start(kRegion, 0));
  desktop_.RefuseNewGrowingFiles(false);
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].text, kRecordingNoFileText);
  EXPECT_EQ(bar_.shown.back(), "closed");

  ASSERT_TRUE(presenter_.Start(kRegion, 0));
  // From here the simulated disk takes no more bytes, so the frame taken at Tick cannot be
  // written; Stop then drops the recording, returns to Idle and removes its file.
  desktop_.FillDiskAfter(0);
  Fill(0x0000FF);
  presenter_.Tick(100);
  presenter_.Stop(200);
  desktop_.FillDiskAfter(std::nullopt);
  EXPECT_EQ(presenter_.Phase(), RecordingPhase::Idle);
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 2U);
  EXPECT_EQ(desktop_.MessageBoxesShown()[1].text, kRecordingNotWrittenText);
  EXPECT_TRUE(CaptureFolderNames().empty());
}

TEST_F(RecordingPresenterTest, ACaptureFolderDeletedMeanwhileIsMadeAgainOneLevel) {
  // Only the last folder level is made again; the next case removes its parent to show that
  // nothing deeper is created.
  std::filesystem::remove_all(sim::SimFiles::HostPath(state_.Folders.CaptureDir));
  RecordTwoSeconds();
  EXPECT_EQ(CaptureFolderNames().size(), 1U) << "the temporary file, in the folder made again";
  presenter_.Discard();
  // Its parent gone too: nothing is made, and the user is told.
  std::filesystem::remove_all(AppPath("截图"));
  state_.Folders.CaptureDir = desktop_.AppDir() + "\\截图\\录制";
  EXPECT_FALSE(presenter_.Start(kRegion, 0));
  EXPECT_FALSE(std::filesystem::exists(AppPath("截图")));
  ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(desktop_.MessageBoxesShown().back().text, kRecordingNoFileText);
  // A folder text that cannot be used (its last part ending in a dot, which
  // the system would drop) is not made.
  state_.Folders.CaptureDir = desktop_.AppDir() + "\\cap.";
  state_.Folders.CaptureDirProblem = kFolderEndsInDotOrSpaceText;
  presenter_.Start(kRegion, 0);
  presenter_.Discard();
  EXPECT_FALSE(std::filesystem::exists(AppPath("cap.")));
}

// What the overlay and the main window asked of the recording's windows.
class AskedRecordingWindows : public RecordingWindows {
 public:
  bool Start(const PixelRect& region) override {
    started.push_back(region);
    recording = true;
    return true;
  }
  bool Recording() const override { return recording; }
  // A recording that is stopped but not yet placed still counts as open, which is what makes the
  // overlay refuse a second one.
  bool Open() const override { return recording || waiting; }
  // Clearing recording lets a second hotkey press, after one stop, open the overlay.
  void Stop() override {
    ++stops;
    recording = false;
  }
  void CloseForExit() override { ++closes; }

  std::vector<PixelRect> started;
  bool recording = false;
  bool waiting = false;  // stopped, its file not yet placed
  int stops = 0;
  int closes = 0;
};

class RecordingFromTheOverlay : public OverlaySessionTest {};

TEST_F(RecordingFromTheOverlay, CtrlGClosesTheOverlayAndRecordsTheRegion) {
  AskedRecordingWindows recorder;
  // The click at (250, 150) picks the rectangle the fixture calls kEditor, as the started region
  // shows.
  Open(nullptr, &recorder);
  Click(Point{250, 150});
  Key(kGKey, kCtrlHeld);
  EXPECT_TRUE(view_->unloaded_);
  EXPECT_EQ(recorder.started, (std::vector<PixelRect>{kEditor}));
  EXPECT_EQ(state_.Selection.History.NewestFirst(), (std::vector<PixelRect>{kEditor}));
  // Without a rectangle the key does nothing.
  Open(nullptr, &recorder);
  Key(kGKey, kCtrlHeld);
  EXPECT_FALSE(view_->unloaded_);
  EXPECT_EQ(recorder.started.size(), 1U);
}

TEST_F(RecordingFromTheOverlay, WhileARecordingIsOpenCtrlGIsToldAndTheOverlayStays) {
  AskedRecordingWindows recorder;
  // Opened by the tray menu while one records, or once it waits for its choice.
  for (const bool stillRecording : {true, false}) {
    recorder.recording = stillRecording;
    recorder.waiting = !stillRecording;
    const std::size_t messages = desktop_.MessageBoxesShown().size();
    Open(nullptr, &recorder);
    Click(Point{250, 150});
    Key('R');
    Drag(Point{250, 150}, Point{350, 230});
    Key(kGKey, kCtrlHeld);
    EXPECT_FALSE(view_->unloaded_);
    EXPECT_TRUE(recorder.started.empty());
    ASSERT_EQ(desktop_.MessageBoxesShown().size(), messages + 1);
    EXPECT_EQ(desktop_.MessageBoxesShown().back().text, kRecordingAlreadyOpenText);
    EXPECT_EQ(desktop_.MessageBoxesShown().back().owner, view_->window_);
    // The message box can cover the overlay; the overlay must be topmost again afterwards.
    EXPECT_TRUE(desktop_.IsTopmost(view_->window_)) << "back on top once told";
    EXPECT_TRUE(state_.Selection.History.NewestFirst().empty()) << "nothing was taken";
  }
  // The rectangle and its mark are still there for another use.
  Key(kCKey, kCtrlHeld);
  EXPECT_TRUE(view_->unloaded_);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  EXPECT_EQ(state_.Selection.History.NewestFirst(), (std::vector<PixelRect>{kEditor}));
}

TEST_F(RecordingPresenterTest,
       TheFirstHotkeyOrTheMenusCaptureStopsARecordingRatherThanOpeningTheOverlay) {
  const WindowHandle main = desktop_.CreateWindowWithDefaultProcedure();
  MainWindow app(desktop_, main, desktop_.CreateWindowWithDefaultProcedure(), 0x4242);
  AskedRecordingWindows recorder;
  app.SetRecordingWindows(&recorder);
  int overlays = 0;
  app.SetOverlayCommand([&] { ++overlays; });
  app.Load();
  recorder.recording = true;
  // While recording, the capture hotkey only stops it; Stop clears recording, so the next press
  // opens the overlay.
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  EXPECT_EQ(recorder.stops, 1);
  EXPECT_EQ(overlays, 0);
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  EXPECT_EQ(recorder.stops, 1);
  EXPECT_EQ(overlays, 1);
  // The menu's 截图 does as the hotkey does.
  recorder.recording = true;
  desktop_.ChooseMenuItems({MENU_CAPTURE});
  app.ShellMainMenu();
  EXPECT_EQ(recorder.stops, 2);
  EXPECT_EQ(overlays, 1);
  desktop_.ChooseMenuItems({MENU_CAPTURE});
  app.ShellMainMenu();
  EXPECT_EQ(recorder.stops, 2);
  EXPECT_EQ(overlays, 2);
  // Shutdown calls CloseForExit exactly once on the recording windows.
  app.Shutdown();
  EXPECT_EQ(recorder.closes, 1);
}

TEST(RecordingTexts, TimesAndSizesAsTheBarShowsThem) {
  struct Case {
    std::int64_t ms;
    std::uint64_t bytes;
    const char* expected;
  };
  for (const Case c :
       {Case{0, 0, "00:00.0，0 KB"}, Case{949, 1, "00:00.9，1 KB"},
        Case{12'450, 1'048'575, "00:12.5，1024 KB"}, Case{60'000, 1'048'576, "01:00.0，1.0 MB"},
        Case{599'960, 157'286'400, "10:00.0，150.0 MB"}}) {
    // Time rounds to the nearest tenth (12450 gives 12.5, 599960 carries to 10:00.0); below
    // 1048576 bytes the size is whole KB rounded up, since 1 byte shows as 1 KB; from there it is
    // MB with one decimal.
    EXPECT_EQ(RecordingFactsText({c.ms, c.bytes, 0, 0}), c.expected);
  }
  EXPECT_EQ(RecordingElapsedText(0), "录制中 00:00");
  // The elapsed text drops the fraction: 61999 ms is 61 whole seconds, shown as 01:01.
  EXPECT_EQ(RecordingElapsedText(61'999), "录制中 01:01");
}

}  // namespace
}  // namespace morrowlin::testing
