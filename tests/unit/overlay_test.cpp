// SPDX-License-Identifier: MIT
// The overlay on the simulated desktop, driven as its window drives it: the
// frozen screen, leaving, the question and what each answer does with the
// picture, the save dialog and the clipboard, and the region remembered.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "capture/direct/direct_capture.h"
#include "capture/overlay/size_label.h"
#include "capture/picture/picture_file_name.h"
#include "core/bitmap_file.h"
#include "core/geometry.h"
#include "core/picture_format.h"
#include "core/twips.h"
#include "overlay_session_fixture.h"
#include "png_decode.h"
#include "screen_bitmap.h"
#include "settings/settings_file.h"

namespace morrowlin {
namespace {

using testing::DoubleClickOn;
using testing::DragOn;
using testing::GrabScreenBitmap;
using testing::ReadBytes;
using testing::RecordingView;

// Pixels 100, 50 to 302, 152: the picture inside the outline is 101, 51,
// 200 x 100; 200, 100 lies inside it.
constexpr Point kFrom{100, 50};
// The drag's corners are the outline, so the picture is 302 - 100 - 2 = 200 by 152 - 50 - 2 = 100,
// starting at 101, 51.
constexpr Point kTo{302, 152};
constexpr PixelRect kPicture{101, 51, 200, 100};
constexpr Point kInside{200, 100};

// Runs the presenter over the simulated desktop with the editor window from the base fixture; each
// Open starts a new overlay, so one test can run several rounds.
class OverlayTest : public testing::OverlaySessionTest {
 protected:
  // Opens the overlay and drags the rectangle of kPicture.
  void OpenAndSelect() {
    // Asserting here stops a test before a wrong rectangle reaches the question.
    Open();
    Drag(kFrom, kTo);
    ASSERT_EQ(Chosen(), kPicture);
  }
  // A path in the simulated program folder, in the form the save dialog returns.
  std::string Saved(const std::string& name) const { return desktop_.AppDir() + "\\" + name; }
};

TEST_F(OverlayTest, LoadFreezesTheWholeScreenOnTopWithTheRememberedSelectionHidden) {
  // The outline 100, 50, 202 by 102 in twips at 15 per pixel (96 DPI): 1500, 750, 3030, 1530.
  state_.Selection.Left = 1500;
  state_.Selection.Top = 750;
  state_.Selection.Width = 3030;
  state_.Selection.Height = 1530;
  Open();
  // The overlay covers the whole 640 by 480 simulated screen.
  EXPECT_EQ(view_->bounds_, (PixelRect{0, 0, 640, 480}));
  ASSERT_NE(view_->picture_, nullptr);
  EXPECT_EQ(view_->picture_->Area(), (PixelRect{0, 0, 640, 480}));
  // The picture frozen at load matches the screen byte for byte.
  EXPECT_EQ(*view_->picture_->CropToBitmapFile({0, 0, 640, 480}), Expected({0, 0, 640, 480}));
  // The overlay window sits above all others.
  EXPECT_TRUE(desktop_.IsTopmost(view_->window_));
  // The region remembered in state_ is neither chosen nor drawn, and has no size label.
  EXPECT_EQ(Chosen(), std::nullopt);
  EXPECT_EQ(overlay_->Session()->Scene().selection, std::nullopt);
  EXPECT_EQ(overlay_->Session()->Scene().label, std::nullopt);
  // The frozen screen holds the only GDI handle still alive after loading.
  EXPECT_EQ(desktop_.LiveGdiHandles(), 1) << "the frozen screen's bitmap, nothing else";
  EXPECT_FALSE(std::filesystem::exists(AppPath("test.bmp"))) << "no scratch file";
}

TEST_F(OverlayTest, EscAltF4OrARightClickWithNothingShownLeavesAndTouchesNothing) {
  // Config and state agree beforehand, so any write during leaving shows up as a difference.
  WriteConfig("[system]\nl=150\nt=150\nw=300\nh=300\n");
  state_.Selection.Left = state_.Selection.Top = 150;
  state_.Selection.Width = state_.Selection.Height = 300;
  desktop_.PutTextOnClipboard("what the user copied");
  // The config as it stood, compared after each way of leaving.
  const auto config = testing::ReadText(AppPath("config.ini"));

  const struct {
    const char* how;
    std::function<void()> leave;
  } ways[] = {
      {"Esc", [this] { Key(kEscapeKey); }},
      {"Esc with a rectangle shown",
       [this] {
         Drag(kFrom, kTo);
         Key(kEscapeKey);
       }},
      {"the window closed (Alt+F4) with a rectangle shown",
       [this] {
         Drag(kFrom, kTo);
         Input([](OverlaySession& s) { return s.Close(); });
       }},
      {"a right click", [this] { RightClick(kInside); }},
      {"a right click to take the rectangle away, then another",
       [this] {
         Drag(kFrom, kTo);
         RightClick(kInside);
         EXPECT_EQ(Chosen(), std::nullopt);
         EXPECT_FALSE(overlay_->Unloaded()) << "back to choosing";
         RightClick(kInside);
       }},
  };
  // Each way opens a new overlay and must leave without a trace: no picture, no handles, the
  // clipboard and the config unchanged, no writes and no message box.
  for (const auto& way : ways) {
    Open();
    Key('A');  // any other key does nothing
    EXPECT_FALSE(view_->unloaded_) << way.how;
    // Runs the way of leaving; some ways first drag a rectangle so that leaving also drops it.
    way.leave();
    EXPECT_TRUE(view_->unloaded_) << way.how;
    EXPECT_EQ(view_->picture_, nullptr) << way.how;
    // Leaving releases the frozen screen's bitmap, so no GDI handle is left.
    EXPECT_EQ(desktop_.LiveGdiHandles(), 0) << way.how << ": the frozen screen is let go";
    // The user's clipboard text survives every way of leaving.
    EXPECT_EQ(desktop_.ClipboardText(), std::optional<std::string>("what the user copied"));
    EXPECT_FALSE(desktop_.ClipboardBitmap().has_value()) << way.how;
    // Leaving remembers nothing: neither the config nor state_ changes.
    EXPECT_EQ(testing::ReadText(AppPath("config.ini")), config) << way.how;
    EXPECT_EQ((std::array{state_.Selection.Left, state_.Selection.Top, state_.Selection.Width,
                          state_.Selection.Height}),
              (std::array{150, 150, 300, 300}))
        << way.how;
    EXPECT_EQ(desktop_.WholeFileWrites(), 0) << way.how;
    EXPECT_TRUE(desktop_.MessageBoxesShown().empty()) << way.how;
  }
}

TEST_F(OverlayTest, TheSizeLabelShowsThePictureSizeOutsideTheCornerOnTheScreen) {
  Open();
  const auto label = [this] { return overlay_->Session()->Scene().label; };
  // A press alone shows no label.
  Input([](OverlaySession& s) { return s.Press(kLeftButton, 0, kFrom); });
  EXPECT_EQ(label(), std::nullopt) << "a press shows nothing until the pointer moves";
  // The label appears with the first move and gives the picture's size, 200 × 100.
  Input([](OverlaySession& s) { return s.Move(kLeftButton, 0, kTo); });
  ASSERT_TRUE(label()) << "while dragging";
  EXPECT_EQ(label()->text, "200 × 100");
  // The label starts at the outline's left edge, with 3 pixels between its bottom and the
  // outline's top: 50 - 3 - 16 = 31.
  EXPECT_EQ(label()->bounds, (PixelRect{100, 50 - 3 - 16, 60, 16})) << "above the corner";
  Input([](OverlaySession& s) { return s.Release(kLeftButton, 0, kTo); });
  ASSERT_TRUE(label());
  EXPECT_EQ(label()->text, "200 × 100") << "while shown";

  // A right click inside takes the rectangle away, and the label with it.
  RightClick(kInside);
  EXPECT_EQ(label(), std::nullopt) << "gone with the rectangle";
}

// A rectangle touching the screen's top has its label below it, where the
// toolbar stands too; one touching the bottom has both above it. A label
// under the toolbar cannot be read.
TEST_F(OverlayTest, TheSizeLabelStandsClearOfTheToolbarWhereBothShareASide) {
  const struct {
    const char* where;
    Point from;
    Point to;
  } cases[] = {
      {"in the middle", kFrom, kTo},
      {"at the top", {100, 0}, {302, 102}},
      {"at the bottom", {100, 377}, {302, 479}},
      {"at the bottom-left", {0, 377}, {202, 479}},
  };
  // The simulated screen, which every label must lie wholly on.
  const PixelRect screen{0, 0, 640, 480};
  for (const auto& c : cases) {
    Open();
    Drag(c.from, c.to);
    // A copy of the scene, read after the drag that ends with the toolbar shown.
    const OverlayScene scene = overlay_->Session()->Scene();
    ASSERT_TRUE(scene.label && scene.toolbar && scene.selection) << c.where;
    const PixelRect& label = scene.label->bounds;
    // The label and the toolbar must not overlap, and the label must not cover the picture.
    EXPECT_EQ(Intersection(label, scene.toolbar->bounds), std::nullopt) << c.where;
    EXPECT_EQ(Intersection(label, screen), label) << c.where << ": wholly on the screen";
    EXPECT_EQ(Intersection(label, *scene.selection), std::nullopt)
        << c.where << ": the picture stays in view";
    // Esc closes each round before the next Open.
    Key(kEscapeKey);
  }
}

// Calls PlaceSizeLabel alone with a 60 by 16 label; each case traces the same rule: above the
// outline if there is room, else below it, else inside its top-left corner, and pulled back in
// from any edge it would cross.
TEST(SizeLabel, StaysOnTheMonitorAtItsEdges) {
  const PixelRect monitor{0, 0, 640, 480};
  // The size used in every case here, so the placements can be worked by hand.
  const PixelSize label{60, 16};
  const struct {
    const char* where;
    PixelRect outline;
    PixelRect placed;
  } cases[] = {
      {"room above", {100, 100, 50, 50}, {100, 81, 60, 16}},
      {"at the top: below", {100, 5, 50, 50}, {100, 58, 60, 16}},
      {"the whole height: inside the corner", {100, 0, 50, 480}, {103, 3, 60, 16}},
      {"at the right edge: pulled in", {620, 100, 20, 20}, {580, 81, 60, 16}},
      {"at the bottom-right corner", {600, 470, 40, 10}, {580, 451, 60, 16}},
  };
  for (const auto& c : cases) {
    // Room above: 100 - 3 - 16 = 81. At the top: below, at 5 + 50 + 3 = 58. Full height: 3 pixels
    // inside the corner. Right edge: x 640 - 60 = 580. Bottom-right: 470 - 19 = 451 and x 580.
    EXPECT_EQ(PlaceSizeLabel(c.outline, label, monitor), c.placed) << c.where;
  }
  // On a monitor left of the primary, in its own negative coordinates.
  EXPECT_EQ(PlaceSizeLabel({-30, 0, 30, 30}, label, {-1280, 0, 1280, 1024}),
            (PixelRect{-60, 33, 60, 16}));
  // Below a rectangle 440 rows high the toolbar leaves no room beyond it.
  EXPECT_EQ(PlaceSizeLabel({100, 0, 50, 440}, label, monitor, PixelRect{0, 444, 623, 34}),
            (PixelRect{103, 3, 60, 16}));
  // The text gives the picture's width and height.
  EXPECT_EQ(SizeLabelText({0, 0, 198, 98}), "198 × 98");
  // A negative size, as from a drag of less than two pixels, reads as 0 × 0.
  EXPECT_EQ(SizeLabelText({0, 0, -2, -2}), "0 × 0") << "a rectangle too small for a picture";
}

TEST(SizeLabel, GrowsWithTheDpiAsItsLettersDo) {
  // The letters' size as a font made for each DPI gives them.
  const struct {
    int dpi;
    PixelSize text;
    PixelSize label;
  } cases[] = {
      {96, {50, 14}, {56, 20}},
      {120, {62, 17}, {70, 25}},
      {144, {75, 21}, {84, 30}},
      {192, {100, 28}, {112, 40}},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeLabelSize(c.text, c.dpi), c.label) << c.dpi;
}

TEST_F(OverlayTest, ADoubleClickActsOnlyInsideTheRectangle) {
  // The picture is 101, 51 to 300, 150, so x 100, x 301 and y 151 lie on its outline.
  OpenAndSelect();
  // On the outline, left, right and bottom: no question.
  for (const Point at : {Point{100, 100}, Point{301, 100}, Point{200, 151}}) {
    // A double-click on the outline neither asks the question nor changes the rectangle.
    DoubleClick(at);
    EXPECT_TRUE(desktop_.MessageBoxesShown().empty()) << "on the outline " << at.x << "," << at.y;
    EXPECT_EQ(Chosen(), kPicture) << at.x << "," << at.y;
  }
  // A first press outside starts afresh: nothing to act on at the second.
  Input([](OverlaySession& s) { return s.Press(kLeftButton, 0, Point{600, 400}); });
  // The press at 600, 400 dropped the rectangle, so the double-click has nothing to act on.
  Input([](OverlaySession& s) { return s.DoubleClick(0, Point{600, 400}); });
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  // Without a question, the overlay stays on top.
  EXPECT_TRUE(desktop_.IsTopmost(view_->window_));
}

TEST_F(OverlayTest, YesSavesTheFrozenRegionInsideTheBorderOpensItAndRemembersIt) {
  OpenAndSelect();
  // The region grabbed from the screen before the change below.
  const std::vector<std::uint8_t> frozen = Expected(kPicture);
  // The live screen changes (a dialog fading out, a video playing): the
  // saved picture is still the frozen one.
  desktop_.WhileModal([&] { desktop_.SetPixel(150, 100, 0x123456); });
  // Yes, then the save dialog's answer, are queued before the double-click that shows them.
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.bmp")});
  // The double-click inside asks the question, and the answers queued above drive it to the save.
  DoubleClick(kInside);

  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1u);
  const auto& box = desktop_.MessageBoxesShown()[0];
  EXPECT_EQ(box.title, "提示");
  EXPECT_EQ(box.text,
            "要保存图片吗？\r\n选择“是”将保存到文件并退出程序\r\n"
            "选择“否”将保存到剪切板并退出程序\r\n选择“取消”将返回程序重新选择");
  EXPECT_EQ(box.type, os::MbYesNoCancel);
  // Over the rectangle, not where the owner spanning every monitor puts it.
  EXPECT_EQ(box.over, std::optional<PixelRect>(kPicture));
  // The dialog offers bitmap first and PNG second.
  EXPECT_EQ(desktop_.SaveDialogFilters(),
            std::vector<std::string>{"图片文件|*.bmp|PNG 图片|*.png"});
  EXPECT_EQ(desktop_.PendingEventPasses(), 1001);

  // The file holds the frozen region, not the pixel changed while the question was open.
  EXPECT_EQ(ReadBytes(AppPath("shot.bmp")), frozen);
  // The saved file is handed to the shell to open, and the overlay closes.
  EXPECT_EQ(desktop_.OpenedFiles(), std::vector<std::string>{Saved("shot.bmp")});
  EXPECT_TRUE(view_->unloaded_);
  // Remembered as the outline around the picture, in twips.
  EXPECT_EQ(state_.Selection.Left, 1500);
  EXPECT_EQ(state_.Selection.Top, 750);
  EXPECT_EQ(state_.Selection.Width, 3030);
  EXPECT_EQ(state_.Selection.Height, 1530);
  // The width is also written to the config file.
  EXPECT_EQ(ReadIni(desktop_, "system", "w", "", ConfigFile()), "3030");

  // The direct capture then takes the same region of the live screen.
  desktop_.SetPixel(150, 100, sim::SimDesktop::PatternColour(150, 100));
  state_.Folders.CaptureDir = desktop_.AppDir();
  // DirectCapture reads the region remembered in state_ and saves it to CaptureDir.
  const auto direct = DirectCapture(state_, desktop_);
  ASSERT_TRUE(direct.Written());
  // The direct capture's file matches the overlay's byte for byte.
  EXPECT_EQ(ReadBytes(sim::SimDesktop::HostPath(direct.file)), ReadBytes(AppPath("shot.bmp")));
}

TEST_F(OverlayTest, TheHiddenRememberedRectangleIsNoTarget) {
  // The same outline that the Yes test remembers, so it covers kInside.
  state_.Selection.Left = 1500;
  state_.Selection.Top = 750;
  state_.Selection.Width = 3030;
  state_.Selection.Height = 1530;
  Open();
  // A double-click there would ask about a region the user cannot see.
  desktop_.AnswerMessageBoxes({os::IdNo});
  // The double-click and its release come without a first click, as on a hidden target.
  Input([](OverlaySession& s) { return s.DoubleClick(0, kInside); });
  Input([](OverlaySession& s) { return s.Release(kLeftButton, 0, kInside); });
  // No question is asked, even though an answer was queued.
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  // A press there starts a new rectangle.
  Drag(Point{150, 80}, Point{250, 180});
  // 250 - 150 - 2 = 98 each way: a new rectangle, inside the remembered one.
  EXPECT_EQ(Chosen(), (PixelRect{151, 81, 98, 98}));
  EXPECT_FALSE(view_->unloaded_);
  EXPECT_FALSE(desktop_.ClipboardBitmap().has_value());
}

TEST_F(OverlayTest, OnlyANameEndingInBmpOrPngIsHandedToTheShell) {
  // Case matters not: BMP and PNG count in any case; other extensions, a name with no extension,
  // or .bmp alone do not.
  const struct {
    const char* name;
    bool opened;
  } cases[] = {{"a.BMP", true},  {"b.Bmp", true},      {"shot.cmd", false},
               {"noext", false}, {"x.bmp.exe", false}, {".bmp", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsPictureFileName(c.name), c.opened) << c.name;
  }
  for (const char* name : {"a.png", "b.PNG"}) EXPECT_TRUE(IsPictureFileName(name)) << name;

  OpenAndSelect();
  desktop_.AnswerMessageBoxes({os::IdYes});
  // A name with a different extension is still saved under that name.
  desktop_.AnswerSaveDialogs({Saved("shot.cmd")});
  DoubleClick(kInside);
  EXPECT_TRUE(std::filesystem::exists(AppPath("shot.cmd"))) << "saved as typed";
  // It is not handed to the shell, yet the overlay still closes.
  EXPECT_TRUE(desktop_.OpenedFiles().empty());
  EXPECT_TRUE(view_->unloaded_);
}

TEST_F(OverlayTest, ACancelledSaveDialogLeavesTheOverlayOpenBelowOtherWindows) {
  OpenAndSelect();
  desktop_.AnswerMessageBoxes({os::IdYes});
  // An empty name stands for a cancelled save dialog.
  desktop_.AnswerSaveDialogs({""});
  DoubleClick(kInside);
  EXPECT_FALSE(view_->unloaded_);
  // The overlay stays open but no longer sits above other windows.
  EXPECT_FALSE(desktop_.IsTopmost(view_->window_));
  EXPECT_EQ(Chosen(), kPicture);
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  // Zero is the fixture's untouched width: only a completed save or copy remembers the region.
  EXPECT_EQ(state_.Selection.Width, 0);
}

TEST_F(OverlayTest, ASaveOrCopyThatFailsLosesNothing) {
  OpenAndSelect();

  // With the folder read-only, the save must fail.
  desktop_.MakeReadOnly(desktop_.AppDir());
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.bmp")});
  // The save fails: no file is left and nothing is opened.
  DoubleClick(kInside);
  EXPECT_FALSE(std::filesystem::exists(AppPath("shot.bmp")));
  EXPECT_TRUE(desktop_.OpenedFiles().empty());

  // With the clipboard held by another program, the copy must fail.
  desktop_.HoldClipboardElsewhere(true);
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClick(kInside);
  EXPECT_FALSE(desktop_.ClipboardBitmap().has_value());

  // After both failures the overlay is still open, on top, with the same rectangle, and nothing is
  // remembered.
  EXPECT_FALSE(view_->unloaded_);
  EXPECT_TRUE(desktop_.IsTopmost(view_->window_));
  EXPECT_EQ(Chosen(), kPicture);
  EXPECT_EQ(state_.Selection.Width, 0) << "nothing remembered";
}

TEST_F(OverlayTest, NoEmptiesTheClipboardAndPutsTheRegionThere) {
  desktop_.PutTextOnClipboard("stale text");
  OpenAndSelect();
  desktop_.AnswerMessageBoxes({os::IdNo});
  // The copy first empties the clipboard, so the old text goes, and then puts the frozen region
  // there as a bitmap.
  DoubleClick(kInside);
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  ASSERT_TRUE(desktop_.ClipboardBitmap().has_value());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), Expected(kPicture));
  EXPECT_EQ(desktop_.PendingEventPasses(), 0);
  EXPECT_TRUE(view_->unloaded_);
  // A copy remembers the region too: 100 pixels is 1500 twips.
  EXPECT_EQ(ReadIni(desktop_, "system", "l", "", ConfigFile()), "1500");
}

TEST_F(OverlayTest, YesWritesThePictureInTheFormatOfTheNameOrOfTheChosenType) {
  // No recent list: the picture's is the last write, whose parts are judged.
  state_.Recent.Limit = 0;
  // Each answer gives a name and the index of the chosen type, where 1 is the bitmap filter and 2
  // the PNG one.
  const struct {
    SaveDialogAnswer answer;
    const char* saved;
    PictureFormat format;
  } cases[] = {
      {{"shot.png", 1}, "shot.png", PictureFormat::Png},
      {{"Shot.PNG", 2}, "Shot.PNG", PictureFormat::Png},
      {{"typed", 2}, "typed.png", PictureFormat::Png},
      {{"plain", 1}, "plain.bmp", PictureFormat::Bitmap},
      {{"shot.bmp", 2}, "shot.bmp", PictureFormat::Bitmap},
      // The file system drops the dots and spaces that end a name: the
      // format and the opening follow the name the file gets.
      {{"b.png.", 1}, "b.png", PictureFormat::Png},
      {{"c.PNG . .", 1}, "c.PNG", PictureFormat::Png},
      {{"d.bmp  ", 2}, "d.bmp", PictureFormat::Bitmap},
      {{"e.", 2}, "e.png", PictureFormat::Png},
  };
  // A name's own extension decides the format; with none, the chosen type gives one, so typed with
  // 2 becomes typed.png and plain with 1 becomes plain.bmp, while shot.bmp stays a bitmap under
  // the PNG type.
  for (const auto& c : cases) {
    OpenAndSelect();
    desktop_.AnswerMessageBoxes({os::IdYes});
    // The dialog's answer includes the chosen file type.
    desktop_.AnswerSaveDialogsWithType({{Saved(c.answer.name), c.answer.filterIndex}});
    DoubleClick(kInside);

    ASSERT_TRUE(view_->unloaded_) << c.saved;
    const auto file = ReadBytes(AppPath(c.saved));
    const auto region = Expected(kPicture);
    // A PNG is decoded and compared with the region as a bitmap file; a bitmap must match it byte
    // for byte.
    if (c.format == PictureFormat::Png) {
      EXPECT_EQ(testing::PngAsBitmapFile(file), region) << c.saved;
      EXPECT_GT(desktop_.LastWriteParts().size(), 2u) << "written as the encoder made it";
    } else {
      EXPECT_EQ(file, region) << c.saved;
    }
    // The file opened is the name the file got, after trailing dots and spaces are dropped.
    EXPECT_EQ(desktop_.OpenedFiles().back(), Saved(c.saved));
  }
  // One opened file for each case: every save reached the shell.
  EXPECT_EQ(desktop_.OpenedFiles().size(), std::size(cases));
}

TEST_F(OverlayTest, APictureTheShellCannotOpenIsStillSavedAndTheLogSaysWhy) {
  OpenAndSelect();
  // The shell's open fails, but the file is still saved.
  desktop_.FailShellOpen(true);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.bmp")});
  DoubleClick(kInside);
  EXPECT_EQ(ReadBytes(AppPath("shot.bmp")), Expected(kPicture));
  EXPECT_TRUE(view_->unloaded_);
  // The failure is logged with the saved path and the error.
  ASSERT_FALSE(desktop_.LogLines().empty());
  EXPECT_EQ(desktop_.LogLines().back(), "save: " + Saved("shot.bmp") +
                                            " could not be opened: error 1155 (no application is "
                                            "associated)");
}

TEST_F(OverlayTest, ANameTooLongOrOfDotsAloneIsRefusedWithItsReasonAndKeepsTheOverlay) {
  // 252 + 4 = 256 units, one too long; 256 without an extension is too long too; and a name of
  // dots and spaces alone is refused with a different message.
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {std::string(252, 'n') + ".png", kFileNameTooLongText},
      {std::string(256, 'n'), kFileNameTooLongText},
      {". .", kFileNotSavedText},
  };
  // One rectangle serves every case, since none of them closes the overlay.
  OpenAndSelect();
  for (const auto& c : cases) {
    // OK dismisses the message box that gives the reason.
    desktop_.AnswerMessageBoxes({os::IdYes, os::IdOk});
    desktop_.AnswerSaveDialogs({Saved(c.name)});
    DoubleClick(kInside);
    // The last box shown carries each refusal's reason.
    ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
    EXPECT_EQ(desktop_.MessageBoxesShown().back().text, c.message) << c.name;
    EXPECT_FALSE(view_->unloaded_) << c.name;
    EXPECT_TRUE(desktop_.IsTopmost(view_->window_)) << c.name;
  }
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  // No refused name leaves any file behind.
  EXPECT_TRUE(std::filesystem::is_empty(sim::SimDesktop::HostPath(desktop_.AppDir())));

  // One unit shorter, the same name is saved.
  desktop_.AnswerMessageBoxes({os::IdYes});
  // 251 + 4 = 255 units is saved.
  desktop_.AnswerSaveDialogs({Saved(std::string(251, 'n') + ".png")});
  DoubleClick(kInside);
  EXPECT_TRUE(view_->unloaded_);
  EXPECT_TRUE(std::filesystem::exists(AppPath(std::string(251, 'n') + ".png")));
}

TEST_F(OverlayTest, APngThatCannotBeEncodedWritesNothingAndKeepsTheOverlay) {
  OpenAndSelect();
  // Encoding fails before anything is written.
  desktop_.FailPngEncoding(true);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.png")});
  DoubleClick(kInside);
  EXPECT_FALSE(std::filesystem::exists(AppPath("shot.png")));
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_TRUE(desktop_.OpenedFiles().empty());
  EXPECT_FALSE(view_->unloaded_);
  EXPECT_TRUE(desktop_.IsTopmost(view_->window_));
  EXPECT_FALSE(desktop_.LogLines().empty());

  // A PNG that is encoded but cannot be written leaves no file either.
  desktop_.FailPngEncoding(false);
  // Now encoding works but the write fails.
  desktop_.FillDisk(true);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.png")});
  DoubleClick(kInside);
  EXPECT_FALSE(std::filesystem::exists(AppPath("shot.png")));
  EXPECT_FALSE(view_->unloaded_);
  // Neither failure remembers the region.
  EXPECT_EQ(state_.Selection.Width, 0) << "nothing remembered";
}

TEST_F(OverlayTest, NoPutsTheBitmapAndTheSamePictureAsPngOnTheClipboard) {
  desktop_.PutTextOnClipboard("stale text");
  OpenAndSelect();
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClick(kInside);
  const auto region = Expected(kPicture);
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  EXPECT_EQ(desktop_.ClipboardBitmap(), region);
  // The same region goes on the clipboard as PNG too.
  ASSERT_TRUE(desktop_.ClipboardPng().has_value());
  EXPECT_EQ(testing::PngAsBitmapFile(*desktop_.ClipboardPng()), region);
  EXPECT_TRUE(view_->unloaded_);
}

TEST_F(OverlayTest, APngThatCannotBeEncodedLeavesTheBitmapAloneOnTheClipboard) {
  desktop_.PutTextOnClipboard("stale text");
  OpenAndSelect();
  desktop_.FailPngEncoding(true);
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClick(kInside);
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  EXPECT_EQ(desktop_.ClipboardBitmap(), Expected(kPicture));
  EXPECT_FALSE(desktop_.ClipboardPng().has_value());
  // The failed encoding is logged once.
  EXPECT_EQ(desktop_.LogLines().size(), 1u);
  // The bitmap alone is a successful copy: the overlay closes and the region is remembered.
  EXPECT_TRUE(view_->unloaded_) << "the copy succeeded";
  EXPECT_EQ(state_.Selection.Left, 1500);
}

TEST_F(OverlayTest, NothingTheUserCannotSeeIsLeftDrawnAndOneRightClickThenLeaves) {
  // After a drag that gives no picture, or 取消, no rectangle is shown (not
  // even a pixel in the corner): the first right click leaves.
  const struct {
    const char* how;
    std::function<void()> act;
  } ways[] = {
      {"a drag back to where it began",
       [this] {
         // The release comes back at the press point, so the drag gives no picture, although the
         // pointer moved 100 pixels on the way.
         Input([](OverlaySession& s) { return s.Press(kLeftButton, 0, Point{200, 200}); });
         Input([](OverlaySession& s) { return s.Move(kLeftButton, 0, Point{300, 300}); });
         Input([](OverlaySession& s) { return s.Release(kLeftButton, 0, Point{200, 200}); });
       }},
      {"a rectangle, then a drag back to where it began",
       [this] {
         // A drag that gives no picture also drops a rectangle chosen before it.
         Drag(kFrom, kTo);
         Input([](OverlaySession& s) { return s.Press(kLeftButton, 0, Point{400, 400}); });
         Input([](OverlaySession& s) { return s.Move(kLeftButton, 0, Point{450, 450}); });
         Input([](OverlaySession& s) { return s.Release(kLeftButton, 0, Point{400, 400}); });
       }},
      {"取消",
       [this] {
         // Cancel at the question.
         Drag(kFrom, kTo);
         desktop_.AnswerMessageBoxes({os::IdCancel});
         DoubleClick(kInside);
       }},
  };
  // After each way nothing is drawn and the overlay stays open on top, so a single right click is
  // enough to leave.
  for (const auto& way : ways) {
    Open();
    way.act();
    EXPECT_EQ(Chosen(), std::nullopt) << way.how;
    EXPECT_EQ(overlay_->Session()->Scene().selection, std::nullopt) << way.how;
    EXPECT_EQ(overlay_->Session()->Scene().label, std::nullopt) << way.how;
    EXPECT_TRUE(desktop_.IsTopmost(view_->window_)) << way.how;
    EXPECT_FALSE(view_->unloaded_) << way.how;
    RightClick(kInside);
    EXPECT_TRUE(view_->unloaded_) << way.how << ": one right click leaves";
  }
}

// Each round trip must give back every GDI handle; the assertions stop at the first round that
// leaks.
TEST_F(OverlayTest, AHundredRoundTripsHoldNoDeviceContextOrBitmap) {
  for (int i = 0; i < 100; ++i) {
    OpenAndSelect();
    desktop_.AnswerMessageBoxes({os::IdNo});
    DoubleClick(kInside);
    ASSERT_TRUE(view_->unloaded_) << i;
    ASSERT_EQ(desktop_.LiveGdiHandles(), 0) << i;
  }
}

// A 2400 by 300 desktop in its own temporary folder, deleted afterwards, so 2200 pixels at 15
// twips each passes 32767.
class LargeScreenOverlayTest : public ::testing::Test {
 protected:
  LargeScreenOverlayTest() : root_(testing::MakeTempFolder()), desktop_(root_, 2400, 300) {}
  ~LargeScreenOverlayTest() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
  sim::SimDesktop desktop_;
};

TEST_F(LargeScreenOverlayTest, ValuesPast32767TwipsAreCapturedAndRemembered) {
  desktop_.PaintTestPattern();
  ProgramState state;
  state.Folders.ConfigFile = desktop_.AppDir() + "\\config.ini";
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  // Built without the base fixture's editor window, so the drag is all there is.
  OverlayPresenter overlay(state, desktop_, view);
  overlay.Load();
  // From pixel 2200 (33000 twips) to 2302.
  DragOn(overlay, Point{2200, 100}, Point{2302, 202});
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\wide.bmp"});
  // 2233, 133 lies inside the picture 2201, 101, 100 by 100.
  DoubleClickOn(overlay, Point{2233, 133});

  const auto saved = testing::ReadBytes(sim::SimDesktop::HostPath(desktop_.AppDir()) / "wide.bmp");
  EXPECT_EQ(saved, *GrabScreenBitmap(desktop_, 2201, 101, 100, 100));
  // 2200 × 15 = 33000, above 32767, is remembered in full.
  EXPECT_EQ(state.Selection.Left, 33000);
  EXPECT_EQ(state.Selection.Top, 1500);
  // The outline, 102 pixels each way, is 1530 twips.
  EXPECT_EQ(state.Selection.Width, 1530);
  EXPECT_EQ(state.Selection.Height, 1530);
}

}  // namespace
}  // namespace morrowlin
