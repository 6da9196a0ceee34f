// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "capture/capture_region.h"
#include "capture/direct_capture.h"
#include "capture/picture_file_name.h"
#include "capture/size_label.h"
#include "core/bitmap_file.h"
#include "core/picture_format.h"
#include "core/twips.h"
#include "png_decode.h"
#include "recording_overlay_view.h"
#include "settings/settings_file.h"
#include "shell/overlay_presenter.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;
using testing::RecordingView;

// Presses at one point, drags to another and releases (twips).
void DragOn(OverlayPresenter& overlay, double x1, double y1, double x2, double y2) {
  overlay.MouseDown(kLeftButton, 0, x1, y1);
  overlay.MouseMove(kLeftButton, 0, (x1 + x2) / 2, (y1 + y2) / 2);
  overlay.MouseMove(kLeftButton, 0, x2, y2);
  overlay.MouseUp(kLeftButton, 0, x2, y2);
}

// The second press of a double-click raises the double-click, not a press.
void DoubleClickOn(OverlayPresenter& overlay, double x, double y) {
  overlay.MouseDown(kLeftButton, 0, x, y);
  overlay.MouseUp(kLeftButton, 0, x, y);
  overlay.DoubleClick();
  overlay.MouseUp(kLeftButton, 0, x, y);
}

class OverlayTest : public testing::SimDesktopTest {
 protected:
  OverlayTest()
      : view_(desktop_.CreateWindowWithDefaultProcedure()), overlay_(state_, desktop_, view_) {
    desktop_.PaintTestPattern();
    state_.ConfigFile = ConfigFile();
  }

  void Drag(double x1, double y1, double x2, double y2) { DragOn(overlay_, x1, y1, x2, y2); }
  void DoubleClickAt(double x, double y) { DoubleClickOn(overlay_, x, y); }
  // The screen region as it is now, taken the way a direct capture takes it.
  std::vector<std::uint8_t> Expected(PixelRect region) {
    return *GrabScreenBitmap(desktop_, region.x, region.y, region.w, region.h);
  }
  std::string Saved(const std::string& name) const { return desktop_.AppDir() + "\\" + name; }

  ProgramState state_;
  RecordingView view_;
  OverlayPresenter overlay_;
};

TEST_F(OverlayTest, LoadFreezesTheWholeScreenOnTopWithTheRememberedSelectionHidden) {
  state_.SelLeft = 150;
  state_.SelTop = 300;
  state_.SelWidth = 450;
  state_.SelHeight = 600;
  overlay_.Load();
  EXPECT_EQ(view_.bounds_, (PixelRect{0, 0, 640, 480}));
  ASSERT_NE(view_.picture_, nullptr);
  EXPECT_EQ(view_.picture_->Area(), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(*view_.picture_->CropToBitmapFile({0, 0, 640, 480}), Expected({0, 0, 640, 480}));
  EXPECT_TRUE(desktop_.IsTopmost(view_.window_));
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{150, 300, 450, 600, false}));
  EXPECT_FALSE(view_.label_.has_value());
  EXPECT_EQ(desktop_.LiveGdiHandles(), 1) << "the frozen screen's bitmap, nothing else";
  EXPECT_FALSE(std::filesystem::exists(AppPath("test.bmp"))) << "no scratch file";
}

TEST_F(OverlayTest, APressOnTheRectangleEdgesIncludedKeepsIt) {
  overlay_.Load();
  Drag(1500, 1500, 3000, 2250);
  const SelectionShape selected = overlay_.Shape();
  ASSERT_EQ(selected, (SelectionShape{1500, 1500, 1500, 750, true}));
  const struct {
    double x, y;
  } inside[] = {{1500, 1500}, {3000, 2250}, {1500, 2250}, {2000, 1500}, {2000, 2000}};
  for (const auto& p : inside) {
    overlay_.MouseDown(kLeftButton, 0, p.x, p.y);
    overlay_.MouseMove(kLeftButton, 0, p.x + 900, p.y + 900);
    overlay_.MouseUp(kLeftButton, 0, p.x + 900, p.y + 900);
    EXPECT_EQ(overlay_.Shape(), selected) << p.x << "," << p.y;
  }
  const struct {
    double x, y;
  } outside[] = {{1485, 1500}, {3015, 2000}, {2000, 1485}, {2000, 2265}};
  for (const auto& p : outside) {
    overlay_.MouseDown(kLeftButton, 0, p.x, p.y);
    EXPECT_EQ(overlay_.Shape(), (SelectionShape{p.x, p.y, 0, 0, false})) << p.x << "," << p.y;
    overlay_.MouseUp(kLeftButton, 0, p.x, p.y);
    Drag(1500, 1500, 3000, 2250);  // back to the first selection for the next case
  }
}

TEST_F(OverlayTest, ADragInAnyDirectionSelectsBetweenThePressAndThePointer) {
  overlay_.Load();
  const struct {
    const char* direction;
    double toX, toY;
    SelectionShape shape;
  } cases[] = {
      {"down and right", 4500, 3750, {3000, 3000, 1500, 750, true}},
      {"up and left", 1500, 1500, {1500, 1500, 1500, 1500, true}},
      {"up and right", 4500, 1500, {3000, 1500, 1500, 1500, true}},
      {"down and left", 1500, 3750, {1500, 3000, 1500, 750, true}},
  };
  // A right click takes the last rectangle away, which the next press would
  // otherwise land in.
  const auto takeAway = [this] {
    if (overlay_.Shape().Visible) overlay_.MouseDown(kRightButton, 0, 0, 0);
  };
  for (const auto& c : cases) {
    takeAway();
    Drag(3000, 3000, c.toX, c.toY);
    EXPECT_EQ(overlay_.Shape(), c.shape) << c.direction;
  }
  // Turning round mid-drag follows the pointer across the press.
  takeAway();
  overlay_.MouseDown(kLeftButton, 0, 3000, 3000);
  overlay_.MouseMove(kLeftButton, 0, 4500, 3750);
  overlay_.MouseMove(kLeftButton, 0, 2000, 3750);
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{2000, 3000, 1000, 750, true}));
  // The release point ends the drag even when its last move never came.
  overlay_.MouseUp(kLeftButton, 0, 4000, 4500);
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{3000, 3000, 1000, 1500, true}));
  overlay_.MouseMove(0, 0, 6000, 6000);            // moving without the button
  overlay_.MouseMove(kLeftButton, 0, 6000, 6000);  // after the release
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{3000, 3000, 1000, 1500, true}));
}

TEST_F(OverlayTest, TheMiddleButtonSelectsNothing) {
  overlay_.Load();
  overlay_.MouseDown(kMiddleButton, 0, 3000, 3000);
  overlay_.MouseMove(kMiddleButton, 0, 4500, 4500);
  EXPECT_FALSE(overlay_.Shape().Visible);
  EXPECT_FALSE(view_.unloaded_);
}

TEST_F(OverlayTest, EscAltF4OrARightClickWithNothingShownLeavesAndTouchesNothing) {
  WriteConfig("[system]\nl=150\nt=150\nw=300\nh=300\n");
  state_.SelLeft = state_.SelTop = 150;
  state_.SelWidth = state_.SelHeight = 300;
  desktop_.PutTextOnClipboard("what the user copied");
  const auto config = testing::ReadText(AppPath("config.ini"));

  const struct {
    const char* how;
    std::function<void(OverlayPresenter&)> leave;
  } ways[] = {
      {"Esc", [](OverlayPresenter& o) { o.KeyDown(kEscapeKey); }},
      {"Esc with a rectangle shown",
       [](OverlayPresenter& o) {
         DragOn(o, 1500, 1500, 3000, 3000);
         o.KeyDown(kEscapeKey);
       }},
      {"the window closed (Alt+F4) with a rectangle shown",
       [](OverlayPresenter& o) {
         DragOn(o, 1500, 1500, 3000, 3000);
         o.Close();
       }},
      {"a right click", [](OverlayPresenter& o) { o.MouseDown(kRightButton, 0, 3000, 3000); }},
      {"a right click to take the rectangle away, then another",
       [](OverlayPresenter& o) {
         DragOn(o, 1500, 1500, 3000, 3000);
         o.MouseDown(kRightButton, 0, 3000, 3000);
         EXPECT_FALSE(o.Shape().Visible);
         EXPECT_FALSE(o.Unloaded()) << "back to choosing";
         o.MouseDown(kRightButton, 0, 3000, 3000);
       }},
  };
  for (const auto& way : ways) {
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    {
      OverlayPresenter overlay(state_, desktop_, view);
      overlay.Load();
      overlay.KeyDown('A');  // any other key does nothing
      EXPECT_FALSE(view.unloaded_) << way.how;
      way.leave(overlay);
      EXPECT_TRUE(view.unloaded_) << way.how;
      EXPECT_EQ(view.picture_, nullptr) << way.how;
      EXPECT_EQ(desktop_.LiveGdiHandles(), 0) << way.how << ": the frozen screen is let go";
    }
    EXPECT_EQ(desktop_.ClipboardText(), std::optional<std::string>("what the user copied"));
    EXPECT_FALSE(desktop_.ClipboardBitmap().has_value()) << way.how;
    EXPECT_EQ(testing::ReadText(AppPath("config.ini")), config) << way.how;
    EXPECT_EQ((std::array{state_.SelLeft, state_.SelTop, state_.SelWidth, state_.SelHeight}),
              (std::array{150, 150, 300, 300}))
        << way.how;
    EXPECT_EQ(desktop_.WholeFileWrites(), 0) << way.how;
    EXPECT_TRUE(desktop_.MessageBoxesShown().empty()) << way.how;
  }
}

TEST_F(OverlayTest, TheSizeLabelShowsThePictureSizeOutsideTheCornerOnTheScreen) {
  overlay_.Load();
  // Pixels 100, 50 to 302, 152: the picture inside the border is 200 x 100.
  overlay_.MouseDown(kLeftButton, 0, 1500, 750);
  overlay_.MouseMove(kLeftButton, 0, 4530, 2280);
  ASSERT_TRUE(view_.label_.has_value()) << "while dragging";
  EXPECT_EQ(view_.label_->text, "200 × 100");
  EXPECT_EQ(view_.label_->bounds, (PixelRect{100, 50 - 3 - 16, 60, 16})) << "above the corner";
  overlay_.MouseUp(kLeftButton, 0, 4530, 2280);
  EXPECT_EQ(view_.label_->text, "200 × 100") << "while shown";

  overlay_.MouseDown(kRightButton, 0, 0, 0);
  EXPECT_FALSE(view_.label_.has_value()) << "gone with the rectangle";

  // A press shows no rectangle until the pointer moves, so no label either.
  overlay_.MouseDown(kLeftButton, 0, 1500, 750);
  EXPECT_FALSE(view_.label_.has_value());
  overlay_.MouseUp(kLeftButton, 0, 1500, 750);
  EXPECT_FALSE(view_.label_.has_value());
}

TEST(SizeLabel, StaysOnTheMonitorAtItsEdges) {
  const PixelRect monitor{0, 0, 640, 480};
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
    EXPECT_EQ(PlaceSizeLabel(c.outline, label, monitor), c.placed) << c.where;
  }
  // On a monitor left of the primary, in its own negative coordinates.
  EXPECT_EQ(PlaceSizeLabel({-30, 0, 30, 30}, label, {-1280, 0, 1280, 1024}),
            (PixelRect{-60, 33, 60, 16}));
  EXPECT_EQ(SizeLabelText({0, 0, 198, 98}), "198 × 98");
  EXPECT_EQ(SizeLabelText({0, 0, -2, -2}), "0 × 0") << "a rectangle too small for a picture";
}

TEST_F(OverlayTest, ADoubleClickActsOnlyStrictlyInsideTheRectangle) {
  overlay_.Load();
  Drag(1500, 1500, 3000, 2250);
  for (const auto& [x, y] : {std::pair{1500.0, 2000.0}, {3000.0, 2000.0}, {2000.0, 2250.0}}) {
    DoubleClickAt(x, y);
    EXPECT_TRUE(desktop_.MessageBoxesShown().empty()) << "on the edge " << x << "," << y;
  }
  // A first press outside starts a new, empty selection: nothing to act on.
  DoubleClickAt(6000, 6000);
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  EXPECT_TRUE(desktop_.IsTopmost(view_.window_));
}

TEST_F(OverlayTest, YesSavesTheFrozenRegionInsideTheBorderOpensItAndRemembersIt) {
  overlay_.Load();
  const std::vector<std::uint8_t> frozen = Expected({101, 51, 200, 100});
  Drag(1500, 750, 4530, 2280);  // pixels 100, 50 to 302, 152: inside 101, 51, 200 x 100
  // The live screen changes (a dialog fading out, a video playing): the
  // saved picture is still the frozen one.
  desktop_.WhileModal([&] { desktop_.SetPixel(150, 100, 0x123456); });
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.bmp")});
  DoubleClickAt(3000, 1500);

  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1u);
  const auto& box = desktop_.MessageBoxesShown()[0];
  EXPECT_EQ(box.title, "提示");
  EXPECT_EQ(box.text,
            "要保存图片吗？\r\n选择“是”将保存到文件并退出程序\r\n"
            "选择“否”将保存到剪切板并退出程序\r\n选择“取消”将返回程序重新选择");
  EXPECT_EQ(box.type, os::MbYesNoCancel);
  EXPECT_EQ(desktop_.SaveDialogFilters(),
            std::vector<std::string>{"图片文件|*.bmp|PNG 图片|*.png"});
  EXPECT_EQ(desktop_.PendingEventPasses(), 1001);

  EXPECT_EQ(ReadBytes(AppPath("shot.bmp")), frozen);
  EXPECT_EQ(desktop_.OpenedFiles(), std::vector<std::string>{Saved("shot.bmp")});
  EXPECT_TRUE(view_.unloaded_);
  EXPECT_EQ(state_.SelLeft, 1500);
  EXPECT_EQ(state_.SelTop, 750);
  EXPECT_EQ(state_.SelWidth, 3030);
  EXPECT_EQ(state_.SelHeight, 1530);
  EXPECT_EQ(ReadIni(desktop_, "system", "w", "", ConfigFile()), "3030");

  // The direct capture then takes the same region of the live screen.
  desktop_.SetPixel(150, 100, sim::SimDesktop::PatternColour(150, 100));
  state_.CaptureDir = desktop_.AppDir();
  const auto direct = DirectCapture(state_, desktop_);
  ASSERT_TRUE(direct.Written());
  EXPECT_EQ(ReadBytes(sim::SimDesktop::HostPath(direct.file)), ReadBytes(AppPath("shot.bmp")));
}

TEST_F(OverlayTest, TheHiddenRememberedRectangleIsNoTarget) {
  state_.SelLeft = 1500;
  state_.SelTop = 750;
  state_.SelWidth = 3030;
  state_.SelHeight = 1530;
  overlay_.Load();
  // A double-click there would ask about a region the user cannot see.
  desktop_.AnswerMessageBoxes({os::IdNo});
  overlay_.DoubleClick();
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  // A press there starts a new rectangle.
  Drag(3000, 1500, 4500, 3000);
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{3000, 1500, 1500, 1500, true}));
  EXPECT_FALSE(view_.unloaded_);
  EXPECT_FALSE(desktop_.ClipboardBitmap().has_value());
}

TEST_F(OverlayTest, OnlyANameEndingInBmpOrPngIsHandedToTheShell) {
  const struct {
    const char* name;
    bool opened;
  } cases[] = {{"a.BMP", true},  {"b.Bmp", true},      {"shot.cmd", false},
               {"noext", false}, {"x.bmp.exe", false}, {".bmp", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsBitmapFileName(c.name), c.opened) << c.name;
  }
  for (const char* name : {"a.png", "b.PNG"}) EXPECT_TRUE(IsPictureFileName(name)) << name;

  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.cmd")});
  DoubleClickAt(3000, 1500);
  EXPECT_TRUE(std::filesystem::exists(AppPath("shot.cmd"))) << "saved as typed";
  EXPECT_TRUE(desktop_.OpenedFiles().empty());
  EXPECT_TRUE(view_.unloaded_);
}

TEST_F(OverlayTest, ACancelledSaveDialogLeavesTheOverlayOpenBelowOtherWindows) {
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({""});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(view_.unloaded_);
  EXPECT_FALSE(desktop_.IsTopmost(view_.window_));
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{1500, 750, 3030, 1530, true}));
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_EQ(state_.SelWidth, 0);
}

TEST_F(OverlayTest, ASaveOrCopyThatFailsLosesNothing) {
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  const SelectionShape selected = overlay_.Shape();

  desktop_.MakeReadOnly(desktop_.AppDir());
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.bmp")});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(std::filesystem::exists(AppPath("shot.bmp")));
  EXPECT_TRUE(desktop_.OpenedFiles().empty());

  desktop_.HoldClipboardElsewhere(true);
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(desktop_.ClipboardBitmap().has_value());

  EXPECT_FALSE(view_.unloaded_);
  EXPECT_TRUE(desktop_.IsTopmost(view_.window_));
  EXPECT_EQ(overlay_.Shape(), selected);
  EXPECT_EQ(state_.SelWidth, 0) << "nothing remembered";
}

TEST_F(OverlayTest, NoEmptiesTheClipboardAndPutsTheRegionThere) {
  desktop_.PutTextOnClipboard("stale text");
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  ASSERT_TRUE(desktop_.ClipboardBitmap().has_value());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), Expected({101, 51, 200, 100}));
  EXPECT_EQ(desktop_.PendingEventPasses(), 0);
  EXPECT_TRUE(view_.unloaded_);
  EXPECT_EQ(ReadIni(desktop_, "system", "l", "", ConfigFile()), "1500");
}

TEST_F(OverlayTest, YesWritesThePictureInTheFormatOfTheNameOrOfTheChosenType) {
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
  for (const auto& c : cases) {
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    OverlayPresenter overlay(state_, desktop_, view);
    overlay.Load();
    DragOn(overlay, 1500, 750, 4530, 2280);
    desktop_.AnswerMessageBoxes({os::IdYes});
    desktop_.AnswerSaveDialogsWithType({{Saved(c.answer.name), c.answer.filterIndex}});
    DoubleClickOn(overlay, 3000, 1500);

    ASSERT_TRUE(view.unloaded_) << c.saved;
    const auto file = ReadBytes(AppPath(c.saved));
    const auto region = Expected({101, 51, 200, 100});
    if (c.format == PictureFormat::Png) {
      EXPECT_EQ(testing::PngAsBitmapFile(file), region) << c.saved;
      EXPECT_GT(desktop_.LastWriteParts().size(), 2u) << "written as the encoder made it";
    } else {
      EXPECT_EQ(file, region) << c.saved;
    }
    EXPECT_EQ(desktop_.OpenedFiles().back(), Saved(c.saved));
  }
  EXPECT_EQ(desktop_.OpenedFiles().size(), std::size(cases));
}

TEST_F(OverlayTest, APictureTheShellCannotOpenIsStillSavedAndTheLogSaysWhy) {
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.FailShellOpen(true);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.bmp")});
  DoubleClickAt(3000, 1500);
  EXPECT_EQ(ReadBytes(AppPath("shot.bmp")), Expected({101, 51, 200, 100}));
  EXPECT_TRUE(view_.unloaded_);
  ASSERT_FALSE(desktop_.LogLines().empty());
  EXPECT_EQ(desktop_.LogLines().back(), "save: " + Saved("shot.bmp") +
                                            " could not be opened: error 1155 (no application is "
                                            "associated)");
}

TEST_F(OverlayTest, ANameTooLongOrOfDotsAloneIsRefusedWithItsReasonAndKeepsTheOverlay) {
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {std::string(252, 'n') + ".png", kFileNameTooLongText},
      {std::string(256, 'n'), kFileNameTooLongText},
      {". .", kFileNotSavedText},
  };
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  for (const auto& c : cases) {
    desktop_.AnswerMessageBoxes({os::IdYes, os::IdOk});
    desktop_.AnswerSaveDialogs({Saved(c.name)});
    DoubleClickAt(3000, 1500);
    ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
    EXPECT_EQ(desktop_.MessageBoxesShown().back().text, c.message) << c.name;
    EXPECT_FALSE(view_.unloaded_) << c.name;
    EXPECT_TRUE(desktop_.IsTopmost(view_.window_)) << c.name;
  }
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(sim::SimDesktop::HostPath(desktop_.AppDir())));

  // One unit shorter, the same name is saved.
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved(std::string(251, 'n') + ".png")});
  DoubleClickAt(3000, 1500);
  EXPECT_TRUE(view_.unloaded_);
  EXPECT_TRUE(std::filesystem::exists(AppPath(std::string(251, 'n') + ".png")));
}

TEST_F(OverlayTest, APngThatCannotBeEncodedWritesNothingAndKeepsTheOverlay) {
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.FailPngEncoding(true);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.png")});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(std::filesystem::exists(AppPath("shot.png")));
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_TRUE(desktop_.OpenedFiles().empty());
  EXPECT_FALSE(view_.unloaded_);
  EXPECT_TRUE(desktop_.IsTopmost(view_.window_));
  EXPECT_FALSE(desktop_.LogLines().empty());

  // A PNG that is encoded but cannot be written leaves no file either.
  desktop_.FailPngEncoding(false);
  desktop_.FillDisk(true);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({Saved("shot.png")});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(std::filesystem::exists(AppPath("shot.png")));
  EXPECT_FALSE(view_.unloaded_);
  EXPECT_EQ(state_.SelWidth, 0) << "nothing remembered";
}

TEST_F(OverlayTest, NoPutsTheBitmapAndTheSamePictureAsPngOnTheClipboard) {
  desktop_.PutTextOnClipboard("stale text");
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClickAt(3000, 1500);
  const auto region = Expected({101, 51, 200, 100});
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  EXPECT_EQ(desktop_.ClipboardBitmap(), region);
  ASSERT_TRUE(desktop_.ClipboardPng().has_value());
  EXPECT_EQ(testing::PngAsBitmapFile(*desktop_.ClipboardPng()), region);
  EXPECT_TRUE(view_.unloaded_);
}

TEST_F(OverlayTest, APngThatCannotBeEncodedLeavesTheBitmapAloneOnTheClipboard) {
  desktop_.PutTextOnClipboard("stale text");
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.FailPngEncoding(true);
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClickAt(3000, 1500);
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  EXPECT_EQ(desktop_.ClipboardBitmap(), Expected({101, 51, 200, 100}));
  EXPECT_FALSE(desktop_.ClipboardPng().has_value());
  EXPECT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_TRUE(view_.unloaded_) << "the copy succeeded";
  EXPECT_EQ(state_.SelLeft, 1500);
}

TEST_F(OverlayTest, NothingTheUserCannotSeeIsLeftDrawnAndOneRightClickThenLeaves) {
  // After a click without a drag, or 取消, no rectangle is shown (not even
  // a pixel in the corner): the first right click leaves.
  const struct {
    const char* how;
    std::function<void(OverlayPresenter&)> act;
  } ways[] = {
      {"a click",
       [](OverlayPresenter& o) {
         o.MouseDown(kLeftButton, 0, 3000, 3000);
         o.MouseUp(kLeftButton, 0, 3000, 3000);
       }},
      {"a click after a rectangle",
       [](OverlayPresenter& o) {
         DragOn(o, 1500, 750, 4530, 2280);
         o.MouseDown(kLeftButton, 0, 6000, 6000);
         o.MouseUp(kLeftButton, 0, 6000, 6000);
       }},
      {"a drag back to where it began",
       [](OverlayPresenter& o) {
         o.MouseDown(kLeftButton, 0, 3000, 3000);
         o.MouseMove(kLeftButton, 0, 4500, 4500);
         o.MouseUp(kLeftButton, 0, 3000, 3000);
       }},
      {"取消",
       [this](OverlayPresenter& o) {
         DragOn(o, 1500, 750, 4530, 2280);
         desktop_.AnswerMessageBoxes({os::IdCancel});
         DoubleClickOn(o, 3000, 1500);
       }},
  };
  for (const auto& way : ways) {
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    OverlayPresenter overlay(state_, desktop_, view);
    overlay.Load();
    way.act(overlay);
    EXPECT_FALSE(overlay.Shape().Visible) << way.how;
    EXPECT_FALSE(view.label_.has_value()) << way.how;
    EXPECT_TRUE(desktop_.IsTopmost(view.window_)) << way.how;
    EXPECT_FALSE(view.unloaded_) << way.how;
    overlay.MouseDown(kRightButton, 0, 3000, 3000);
    EXPECT_TRUE(view.unloaded_) << way.how << ": one right click leaves";
  }
}

TEST_F(OverlayTest, AHundredRoundTripsHoldNoDeviceContextOrBitmap) {
  for (int i = 0; i < 100; ++i) {
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    OverlayPresenter overlay(state_, desktop_, view);
    overlay.Load();
    DragOn(overlay, 1500, 750, 4530, 2280);
    desktop_.AnswerMessageBoxes({os::IdNo});
    DoubleClickOn(overlay, 3000, 1500);
    ASSERT_TRUE(view.unloaded_) << i;
    ASSERT_EQ(desktop_.LiveGdiHandles(), 0) << i;
  }
}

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
  state.ConfigFile = desktop_.AppDir() + "\\config.ini";
  RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(state, desktop_, view);
  overlay.Load();
  // From pixel 2200 (33000 twips) to 2300.
  DragOn(overlay, 33000, 1500, 34530, 3030);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\wide.bmp"});
  DoubleClickOn(overlay, 33500, 2000);

  const auto saved = testing::ReadBytes(sim::SimDesktop::HostPath(desktop_.AppDir()) / "wide.bmp");
  EXPECT_EQ(saved, *GrabScreenBitmap(desktop_, 2201, 101, 100, 100));
  EXPECT_EQ(state.SelLeft, 33000);
  EXPECT_EQ(state.SelTop, 1500);
  EXPECT_EQ(state.SelWidth, 1530);
  EXPECT_EQ(state.SelHeight, 1530);
}

}  // namespace
}  // namespace morrowlin
