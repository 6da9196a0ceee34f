// SPDX-License-Identifier: MIT
// Pinning the clipboard's picture from the tray menu and the third hotkey,
// and what the user is told about a pin's copy and save.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "recording_pin_windows.h"
#include "settings/hotkeys.h"
#include "shell/main_window.h"
#include "shell/pin_presenter.h"
#include "shell/tray_menu.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::RecordingPinWindows;

// A 24-bit bottom-up bitmap as another program leaves it under CF_DIB:
// the info header and the rows, without the file header.
std::vector<std::uint8_t> Dib24(std::int32_t width, std::int32_t height) {
  // BitmapFileHeaders returns the 14-byte file header followed by the info header, so dropping the
  // first 14 bytes leaves the CF_DIB layout. The rows are then appended as ImageSize bytes, all
  // set to 0x80.
  const auto headers = BitmapFileHeaders(width, height);
  std::vector<std::uint8_t> dib(headers.begin() + 14, headers.end());
  dib.resize(dib.size() + ImageSize(width, height), 0x80);
  return dib;
}

class PinPresenterTest : public testing::SimDesktopTest {
 protected:
  // The two sim windows and the pin recorder are wired up before Load. The monitors are a 640x480
  // primary at the origin and an 800x600 one to its right that starts 100 pixels higher, and the
  // centring cases below rely on this layout.
  PinPresenterTest()
      : app_(desktop_, desktop_.CreateWindowWithDefaultProcedure(),
             desktop_.CreateWindowWithDefaultProcedure(), 1) {
    app_.SetPinWindows(&pins_);
    desktop_.SetMonitors({MonitorInfo{PixelRect{0, 0, 640, 480}, 96, true},
                          MonitorInfo{PixelRect{640, -100, 800, 600}, 96, false}});
    app_.Load();
  }
  // The sim menu answers with the queued command when ShellMainMenu shows the tray menu, so the
  // command runs as if it had been clicked.
  void ChooseFromTrayMenu(int command) {
    desktop_.ChooseMenuItems({command});
    app_.ShellMainMenu();
  }

  RecordingPinWindows pins_;
  MainWindow app_;
};

TEST_F(PinPresenterTest, TheTrayMenuPinsTheClipboardsBitmapCentredOnThePointersMonitor) {
  desktop_.PutPictureFromAnotherProgram(Dib24(100, 50), std::nullopt);
  // The pointer at (700, 0) lies on the second monitor (x 640 to 1440, y -100 to 500), so the pin
  // is centred there, (800 - 100) / 2 = 350 and (600 - 50) / 2 = 275 from that monitor's corner.
  desktop_.SetCursor({700, 0});
  ChooseFromTrayMenu(MENU_PIN);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].size, (PixelSize{100, 50}));
  EXPECT_EQ(pins_.opened[0].topLeft, (Point{640 + 350, -100 + 275}));
  // A pin that opens shows no balloon.
  EXPECT_TRUE(desktop_.Balloons().empty());

  // The third hotkey does the same, as often as pressed; the exit closes
  // every pin.
  desktop_.SetCursor({10, 10});
  app_.OnHotkey(HOTKEY_PIN);
  ASSERT_EQ(pins_.opened.size(), 2u);
  // Back on the primary monitor the offsets are (640 - 100) / 2 = 270 and (480 - 50) / 2 = 215.
  EXPECT_EQ(pins_.opened[1].topLeft, (Point{270, 215}));
  EXPECT_EQ(pins_.Count(), 2u);
  app_.Shutdown();
  EXPECT_EQ(pins_.Count(), 0u);
}

TEST_F(PinPresenterTest, WithoutAPictureABalloonSaysWhyAndNothingIsPinned) {
  const struct {
    const char* name;
    bool held;
    const char* text;
  } cases[] = {
      {"empty", false, "剪贴板中没有图片"},
      {"held elsewhere", true, "剪贴板被其他程序占用，请稍后再试"},
  };
  // Each case sets whether the clipboard is held elsewhere. Both end in a warning balloon with the
  // same title and a text naming the cause, and only the last balloon is checked.
  for (const auto& c : cases) {
    desktop_.HoldClipboardElsewhere(c.held);
    ChooseFromTrayMenu(MENU_PIN);
    ASSERT_FALSE(desktop_.Balloons().empty()) << c.name;
    EXPECT_EQ(desktop_.Balloons().back().title, "未贴图") << c.name;
    EXPECT_EQ(desktop_.Balloons().back().text, c.text) << c.name;
    EXPECT_EQ(desktop_.Balloons().back().kind, BalloonIcon::Warning) << c.name;
  }
  // The hold is lifted first so that the reads below can reach the clipboard.
  desktop_.HoldClipboardElsewhere(false);
  // A picture that is there but cannot be read is told as such.
  std::vector<std::uint8_t> cut = Dib24(100, 50);
  // Half the bytes keep the header but lose rows, so a picture is present yet cannot be read.
  cut.resize(cut.size() / 2);
  desktop_.PutPictureFromAnotherProgram(cut, std::nullopt);
  ChooseFromTrayMenu(MENU_PIN);
  EXPECT_EQ(desktop_.Balloons().back().title, "未贴图");
  EXPECT_EQ(desktop_.Balloons().back().text, "剪贴板中的图片无法读取");
  // Text alone is no picture either.
  desktop_.PutTextOnClipboard("123");
  // The hotkey path gives the same balloon as the tray menu.
  app_.OnHotkey(HOTKEY_PIN);
  EXPECT_EQ(desktop_.Balloons().back().text, "剪贴板中没有图片");
  // No attempt in this test opened a pin.
  EXPECT_TRUE(pins_.opened.empty());
}

TEST_F(PinPresenterTest, AFileCopiedInTheFileManagerIsPinnedWhenItIsAPicture) {
  const auto headers = BitmapFileHeaders(6, 7);
  std::string bitmap(headers.begin(), headers.end());
  bitmap.resize(bitmap.size() + ImageSize(6, 7), '\x50');
  // A valid 6x7 bitmap file and a text file are written beside the app, to be put on the clipboard
  // as copied files.
  testing::WriteText(AppPath("copied.bmp"), bitmap);
  testing::WriteText(AppPath("copied.txt"), "not a picture");

  desktop_.PutFilesFromAnotherProgram({desktop_.AppDir() + "\\copied.txt"});
  // A file list holding only the text file counts as no picture.
  ChooseFromTrayMenu(MENU_PIN);
  ASSERT_FALSE(desktop_.Balloons().empty());
  EXPECT_EQ(desktop_.Balloons().back().text, "剪贴板中没有图片");
  EXPECT_TRUE(pins_.opened.empty());

  desktop_.PutFilesFromAnotherProgram(
      {desktop_.AppDir() + "\\copied.txt", desktop_.AppDir() + "\\copied.bmp"});
  // With the bitmap in the list, the pin takes that file's 6x7 size, and the text file listed
  // before it is passed over.
  app_.OnHotkey(HOTKEY_PIN);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].size, (PixelSize{6, 7}));
}

TEST_F(PinPresenterTest, ThePinHotkeyDoesNothingWhileTheOverlayIsOpen) {
  desktop_.PutPictureFromAnotherProgram(Dib24(4, 4), std::nullopt);
  // The command runs while the overlay opened by MENU_CAPTURE is up and presses the pin hotkey
  // there. No pin opens then, while the same press after the capture returns opens one.
  app_.SetOverlayCommand([this] { app_.OnHotkey(HOTKEY_PIN); });
  ChooseFromTrayMenu(MENU_CAPTURE);
  EXPECT_TRUE(pins_.opened.empty());
  app_.OnHotkey(HOTKEY_PIN);
  EXPECT_EQ(pins_.opened.size(), 1u);
}

TEST_F(PinPresenterTest, APinsSaveIsWrittenInTheTypeOfItsNameAndAFailureIsToldOverThePin) {
  Picture picture;
  const auto headers = BitmapFileHeaders(2, 2);
  picture.bitmapFile.assign(headers.begin(), headers.end());
  picture.bitmapFile.resize(picture.bitmapFile.size() + ImageSize(2, 2), 0x40);
  picture.size = {2, 2};
  const WindowHandle pin = desktop_.CreateWindowWithDefaultProcedure();

  // The first answer names a PNG file. The second is empty and makes the following save come back
  // Cancelled.
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\pin.png", ""});
  PictureSaveOutcome saved = SavePicture(desktop_, pin, picture, "pin");
  EXPECT_EQ(saved, (PictureSaveOutcome{PictureSaveResult::Saved, desktop_.AppDir() + "\\pin.png"}));
  const auto png = testing::ReadBytes(AppPath("pin.png"));
  ASSERT_GE(png.size(), 4u);
  // Bytes 1 to 3 of a PNG signature are the letters PNG, so the .png name made the bitmap file be
  // written as PNG.
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  TellPinSave(app_.State().Tray, desktop_, pin, saved);
  // A saved pin is reported by a balloon whose text is the saved path.
  EXPECT_EQ(desktop_.Balloons().back().text, desktop_.AppDir() + "\\pin.png");

  EXPECT_EQ(SavePicture(desktop_, pin, picture, "pin").result, PictureSaveResult::Cancelled);

  // With the sim disk full the write fails. The failure is shown in a message box owned by the pin
  // window, not in a balloon.
  desktop_.FillDisk(true);
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\full.bmp"});
  saved = SavePicture(desktop_, pin, picture, "pin");
  EXPECT_EQ(saved.result, PictureSaveResult::NotSaved);
  TellPinSave(app_.State().Tray, desktop_, pin, saved);
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1u);
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].text, "无法保存到该文件，请另选位置");
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].owner, pin);

  desktop_.HoldClipboardElsewhere(true);
  // Copying while another program holds the clipboard fails and is reported over the pin.
  TellPinCopy(desktop_, pin, CopyPicture(desktop_, pin, picture, "pin"));
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 2u);
  EXPECT_EQ(desktop_.MessageBoxesShown()[1].text, "剪贴板被其他程序占用，请稍后再试");
  desktop_.HoldClipboardElsewhere(false);
  TellPinCopy(desktop_, pin, CopyPicture(desktop_, pin, picture, "pin"));
  // A successful copy shows no box and leaves the pin's bitmap file bytes on the clipboard.
  EXPECT_EQ(desktop_.MessageBoxesShown().size(), 2u);
  EXPECT_EQ(desktop_.ClipboardBitmap(), picture.bitmapFile);

  // A name too long is told as any other file that could not be saved.
  TellPinSave(app_.State().Tray, desktop_, pin, {PictureSaveResult::NameTooLong, "long"});
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 3u);
  EXPECT_EQ(desktop_.MessageBoxesShown()[2].text, "无法保存到该文件，请另选位置");
}

}  // namespace
}  // namespace morrowlin
