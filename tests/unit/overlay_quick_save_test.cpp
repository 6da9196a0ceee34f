// SPDX-License-Identifier: MIT
// 快速保存 (Ctrl+D) writes the overlay's picture, with its marks, into the
// capture folder under the name pattern, tells where, and remembers the
// region as a save does; a picture that cannot be written is not lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/input_state.h"
#include "core/ui_texts.h"
#include "core/virtual_keys.h"
#include "overlay_session_fixture.h"
#include "shell/notices.h"

namespace morrowlin {
namespace {

using testing::kEditor;
using testing::ReadBytes;

class OverlayQuickSaveTest : public testing::OverlaySessionTest {
 protected:
  OverlayQuickSaveTest() {
    state_.Folders.CaptureDir = desktop_.AppDir() + "\\cap";
    std::filesystem::create_directory(AppPath("cap"));
    // The tray icon the balloons are shown on.
    state_.Tray.Icon.uID = 1;
    desktop_.Shell_NotifyIconA(os::NimAdd, state_.Tray.Icon);
    state_.Tray.IconIds.push_back(1);
  }
};

TEST_F(OverlayQuickSaveTest, CtrlDWritesTheMarkedPictureUnderThePatternAndLeaves) {
  state_.DirectCapture.NamePattern = "{title} {yy}{MM}{dd}-{nn}";
  desktop_.SetActiveWindow(ActiveWindowRecord{{0, 0, 10, 10}, std::nullopt, "报告: 草稿?"});
  Open();
  desktop_.SetActiveWindow(ActiveWindowRecord{{0, 0, 10, 10}, std::nullopt, "截图"});
  Click(Point{250, 150});
  Key('R');
  Drag(Point{250, 150}, Point{350, 230});
  const std::vector<std::uint8_t> marked = Expected(kEditor);
  Key(kDKey, kCtrlHeld);

  EXPECT_TRUE(view_->unloaded_);
  // The title of the window the user worked in as the overlay opened, made
  // safe; the counter from 1.
  const auto file = AppPath("cap/报告_ 草稿_ 080412-01.bmp");
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::vector<std::uint8_t> written = ReadBytes(file);
  ASSERT_EQ(written.size(), marked.size());
  EXPECT_EQ(testing::BitmapPixel(written, 100, 50), (Colour{0xFF, 0, 0})) << "the mark is in it";
  EXPECT_EQ(testing::BitmapPixel(written, 10, 10), testing::BitmapPixel(marked, 10, 10));
  EXPECT_EQ(state_.Selection.History.NewestFirst(), (std::vector<PixelRect>{kEditor}));
  ASSERT_FALSE(desktop_.Balloons().empty());
  EXPECT_EQ(desktop_.Balloons().back().title, kCaptureSavedTitle);
  EXPECT_EQ(desktop_.Balloons().back().text, "报告_ 草稿_ 080412-01.bmp");

  // The next one takes the next number; nothing is replaced.
  desktop_.SetActiveWindow(ActiveWindowRecord{{0, 0, 10, 10}, std::nullopt, "报告: 草稿?"});
  Open();
  Click(Point{250, 150});
  Key(kDKey, kCtrlHeld);
  EXPECT_TRUE(std::filesystem::exists(AppPath("cap/报告_ 草稿_ 080412-02.bmp")));
  EXPECT_EQ(ReadBytes(file), written);
}

// A capture folder deleted since the start is made again, one level as at
// the start. Where it cannot be, the overlay stays with the picture and its
// marks, says why over it, and a second Ctrl+D once the folder is there
// writes the same marked picture.
TEST_F(OverlayQuickSaveTest, AFolderDeletedMeanwhileIsMadeAgainOneLevelOrTheOverlayStays) {
  const struct {
    const char* what;
    const char* folder;  // below the program's folder
    bool written;
  } cases[] = {
      {"the folder deleted", "cap", true},
      {"its parent deleted too", "gone/cap", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(AppPath("cap"));
    std::string folder = desktop_.AppDir() + "\\" + c.folder;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    state_.Folders.CaptureDir = folder;
    const std::size_t messages = desktop_.MessageBoxesShown().size();
    const std::size_t balloons = desktop_.Balloons().size();
    const std::size_t taken = state_.Selection.History.NewestFirst().size();
    Open();
    Click(Point{250, 150});
    Key('R');
    Drag(Point{250, 150}, Point{350, 230});
    Key(kDKey, kCtrlHeld);
    const auto file = AppPath(c.folder) / "2008-04-12 15-10-58.bmp";
    EXPECT_EQ(std::filesystem::exists(file), c.written) << c.what;
    EXPECT_FALSE(std::filesystem::exists(AppPath("gone"))) << c.what;
    EXPECT_EQ(view_->unloaded_, c.written) << c.what;
    if (c.written) {
      ASSERT_EQ(desktop_.Balloons().size(), balloons + 1) << c.what;
      EXPECT_EQ(desktop_.Balloons().back().title, kCaptureSavedTitle) << c.what;
      continue;
    }
    EXPECT_EQ(desktop_.Balloons().size(), balloons) << c.what;
    ASSERT_EQ(desktop_.MessageBoxesShown().size(), messages + 1) << c.what;
    EXPECT_EQ(desktop_.MessageBoxesShown().back().title, kCaptureNotSavedTitle);
    EXPECT_EQ(desktop_.MessageBoxesShown().back().text, NotWritableText(folder));
    EXPECT_TRUE(desktop_.IsTopmost(view_->window_)) << "back on top once told";
    EXPECT_EQ(state_.Selection.History.NewestFirst().size(), taken) << "nothing was taken";

    std::filesystem::create_directories(AppPath(c.folder));
    Key(kDKey, kCtrlHeld);
    ASSERT_TRUE(std::filesystem::exists(file)) << c.what;
    EXPECT_TRUE(view_->unloaded_);
    EXPECT_EQ(testing::BitmapPixel(ReadBytes(file), 100, 50), (Colour{0xFF, 0, 0}))
        << "the mark is still in it";
  }
}

TEST_F(OverlayQuickSaveTest, AFolderThatCannotBeUsedIsToldOverTheOverlayAndNothingIsWritten) {
  state_.Folders.CaptureDirProblem = kFolderNotInCodePageText;
  Open();
  Click(Point{250, 150});
  Key(kDKey, kCtrlHeld);
  EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap")));
  EXPECT_FALSE(view_->unloaded_);
  ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(desktop_.MessageBoxesShown().back().text, kFolderNotInCodePageText);
  EXPECT_TRUE(desktop_.Balloons().empty());
}

}  // namespace
}  // namespace morrowlin
