#include <gtest/gtest.h>

#include "capture/bitmap_file.h"
#include "capture/capture_region.h"
#include "capture/direct_capture.h"
#include "capture/overlay.h"
#include "capture/picture_file_name.h"
#include "capture/picture_format.h"
#include "core/twips.h"
#include "png_decode.h"
#include "settings/settings_file.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;

// The window as a test sees it: what it was told to show.
class RecordingView : public OverlayView {
 public:
  explicit RecordingView(WindowHandle window) : window_(window) {}
  WindowHandle Window() override { return window_; }
  void SetSize(double width, double height) override {
    width_ = width;
    height_ = height;
  }
  void ShowPicture(const std::vector<std::uint8_t>& file) override { picture_ = file; }
  void ShapeChanged(const SelectionShape& shape) override { shapes_.push_back(shape); }
  void Unload() override { unloaded_ = true; }

  WindowHandle window_;
  double width_ = 0;
  double height_ = 0;
  std::vector<std::uint8_t> picture_;
  std::vector<SelectionShape> shapes_;
  bool unloaded_ = false;
};

// Presses at one point, drags to another and releases (twips).
void DragOn(CaptureOverlay& overlay, double x1, double y1, double x2, double y2) {
  overlay.MouseDown(kLeftButton, 0, x1, y1);
  overlay.MouseMove(kLeftButton, 0, (x1 + x2) / 2, (y1 + y2) / 2);
  overlay.MouseMove(kLeftButton, 0, x2, y2);
  overlay.MouseUp(kLeftButton, 0, x2, y2);
}

// The second press of a double-click raises the double-click, not a press.
void DoubleClickOn(CaptureOverlay& overlay, double x, double y) {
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
  // The screen region as the frozen image held it.
  std::vector<std::uint8_t> Expected(const std::vector<std::uint8_t>& frozen, PixelRect region) {
    return *CropBitmapFile(frozen, region);
  }
  std::string Saved(const std::string& name) const { return desktop_.AppDir() + "\\" + name; }

  ProgramState state_;
  RecordingView view_;
  CaptureOverlay overlay_;
};

TEST_F(OverlayTest, LoadFreezesTheWholeScreenOnTopWithTheRememberedSelectionHidden) {
  state_.SelLeft = 150;
  state_.SelTop = 300;
  state_.SelWidth = 450;
  state_.SelHeight = 600;
  overlay_.Load();
  EXPECT_EQ(view_.width_, 640 * 15);
  EXPECT_EQ(view_.height_, 480 * 15);
  EXPECT_EQ(view_.picture_, *GrabScreenBitmap(desktop_, 0, 0, 640, 480));
  EXPECT_TRUE(desktop_.IsTopmost(view_.window_));
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{150, 300, 450, 600, false}));
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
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
    EXPECT_EQ(overlay_.Shape(), (SelectionShape{p.x, p.y, 0, 0, true})) << p.x << "," << p.y;
    overlay_.MouseUp(kLeftButton, 0, p.x, p.y);
    Drag(1500, 1500, 3000, 2250);  // back to the first selection for the next case
  }
}

TEST_F(OverlayTest, OnlyTheLeftButtonSelectsAndTheRectangleGrowsOnlyRightAndDown) {
  overlay_.Load();
  overlay_.MouseDown(2, 0, 3000, 3000);  // right button
  EXPECT_FALSE(overlay_.Shape().Visible);

  overlay_.MouseDown(kLeftButton, 0, 3000, 3000);
  overlay_.MouseMove(kLeftButton, 0, 1500, 1500);  // up and left of the press
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{3000, 3000, 0, 0, true}));
  overlay_.MouseMove(kLeftButton, 0, 4500, 3750);
  overlay_.MouseMove(kLeftButton, 0, 4000, 2000);  // back up: the height stays
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{3000, 3000, 1000, 750, true}));
  overlay_.MouseMove(0, 0, 6000, 6000);  // moving without the button
  overlay_.MouseUp(kLeftButton, 0, 6000, 6000);
  overlay_.MouseMove(kLeftButton, 0, 6000, 6000);  // after the release
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{3000, 3000, 1000, 750, true}));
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
  const std::vector<std::uint8_t> frozen = overlay_.FrozenScreen();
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

  EXPECT_EQ(ReadBytes(AppPath("shot.bmp")), Expected(frozen, {101, 51, 200, 100}));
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
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(ReadBytes(sim::SimDesktop::HostPath(*direct)), ReadBytes(AppPath("shot.bmp")));
}

TEST_F(OverlayTest, RightAfterLoadingTheRememberedSelectionCanBeTakenAgain) {
  state_.SelLeft = 1500;
  state_.SelTop = 750;
  state_.SelWidth = 3030;
  state_.SelHeight = 1530;
  overlay_.Load();
  desktop_.AnswerMessageBoxes({os::IdNo});
  DoubleClickAt(3000, 1500);
  ASSERT_TRUE(desktop_.ClipboardBitmap().has_value());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), Expected(overlay_.FrozenScreen(), {101, 51, 200, 100}));
  EXPECT_TRUE(view_.unloaded_);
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
  EXPECT_EQ(*desktop_.ClipboardBitmap(), Expected(overlay_.FrozenScreen(), {101, 51, 200, 100}));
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
  };
  for (const auto& c : cases) {
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    CaptureOverlay overlay(state_, desktop_, view);
    overlay.Load();
    DragOn(overlay, 1500, 750, 4530, 2280);
    desktop_.AnswerMessageBoxes({os::IdYes});
    desktop_.AnswerSaveDialogsWithType({{Saved(c.answer.name), c.answer.filterIndex}});
    DoubleClickOn(overlay, 3000, 1500);

    ASSERT_TRUE(view.unloaded_) << c.saved;
    const auto file = ReadBytes(AppPath(c.saved));
    const auto region = Expected(overlay.FrozenScreen(), {101, 51, 200, 100});
    if (c.format == PictureFormat::Png) {
      EXPECT_EQ(testing::PngAsBitmapFile(file), region) << c.saved;
    } else {
      EXPECT_EQ(file, region) << c.saved;
    }
    EXPECT_EQ(desktop_.OpenedFiles().back(), Saved(c.saved));
  }
  EXPECT_EQ(desktop_.OpenedFiles().size(), std::size(cases));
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
  const auto region = Expected(overlay_.FrozenScreen(), {101, 51, 200, 100});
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
  EXPECT_EQ(desktop_.ClipboardBitmap(), Expected(overlay_.FrozenScreen(), {101, 51, 200, 100}));
  EXPECT_FALSE(desktop_.ClipboardPng().has_value());
  EXPECT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_TRUE(view_.unloaded_) << "the copy succeeded";
  EXPECT_EQ(state_.SelLeft, 1500);
}

TEST_F(OverlayTest, CancelCollapsesTheRectangleIntoTheCorner) {
  overlay_.Load();
  Drag(1500, 750, 4530, 2280);
  desktop_.AnswerMessageBoxes({os::IdCancel});
  DoubleClickAt(3000, 1500);
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{0, 0, 0, 0, true}));
  EXPECT_TRUE(desktop_.IsTopmost(view_.window_));
  EXPECT_FALSE(view_.unloaded_);

  overlay_.MouseDown(kLeftButton, 0, 0, 0);  // the corner is still "inside"
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{0, 0, 0, 0, true}));
  overlay_.MouseUp(kLeftButton, 0, 0, 0);
  overlay_.MouseDown(kLeftButton, 0, 15, 0);
  EXPECT_EQ(overlay_.Shape(), (SelectionShape{15, 0, 0, 0, true}));
}

TEST_F(OverlayTest, AHundredRoundTripsHoldNoDeviceContextOrBitmap) {
  for (int i = 0; i < 100; ++i) {
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    CaptureOverlay overlay(state_, desktop_, view);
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
  CaptureOverlay overlay(state, desktop_, view);
  overlay.Load();
  // From pixel 2200 (33000 twips) to 2300.
  DragOn(overlay, 33000, 1500, 34530, 3030);
  desktop_.AnswerMessageBoxes({os::IdYes});
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\wide.bmp"});
  DoubleClickOn(overlay, 33500, 2000);

  const auto saved = testing::ReadBytes(sim::SimDesktop::HostPath(desktop_.AppDir()) / "wide.bmp");
  EXPECT_EQ(saved, *CropBitmapFile(overlay.FrozenScreen(), {2201, 101, 100, 100}));
  EXPECT_EQ(state.SelLeft, 33000);
  EXPECT_EQ(state.SelTop, 1500);
  EXPECT_EQ(state.SelWidth, 1530);
  EXPECT_EQ(state.SelHeight, 1530);
}

}  // namespace
}  // namespace morrowlin
