// SPDX-License-Identifier: MIT
// The overlay as the real window drives it: input in desktop pixels goes to
// the editing session, and what the user is done with is carried out on the
// simulated desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/grab/capture_region.h"
#include "capture/overlay/magnifier.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"
#include "overlay_session_fixture.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;
using testing::RecordingView;

using OverlayEditingTest = testing::OverlaySessionTest;
using testing::BitmapPixel;
using testing::kEditor;
using testing::KeyOn;

TEST_F(OverlayEditingTest, AClickTakesTheWindowUnderThePointerAndEnterCopiesAndRemembersIt) {
  Open();
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  desktop_.SetPixel(250, 150, 0x123456);  // the live screen changes: the frozen one counts
  Input([](OverlaySession& s) { return s.Move(0, 0, Point{250, 150}); });
  ASSERT_TRUE(overlay_->Session()->Scene().candidate);
  EXPECT_EQ(overlay_->Session()->Scene().candidate->picture, kEditor);
  Click(Point{250, 150});
  Key(kEnterKey);

  EXPECT_TRUE(view_->unloaded_);
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), frozen);
  // Remembered as the outline around the picture, in twips.
  EXPECT_EQ(state_.Selection.Left, 199 * 15);
  EXPECT_EQ(state_.Selection.Top, 99 * 15);
  EXPECT_EQ(state_.Selection.Width, 302 * 15);
  EXPECT_EQ(state_.Selection.Height, 202 * 15);
}

// Listed before the first frame, on this thread or on another while the
// screen is copied: the window under the pointer is the candidate at once.
TEST_F(OverlayEditingTest, WindowsListedAsItLoadsOrWhileCopyingAreTheFirstCandidates) {
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  for (const WindowListing listing : {WindowListing::Now, WindowListing::WhileCopying}) {
    desktop_.PutTextOnClipboard("before");
    RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    OverlayPresenter overlay(state_, desktop_, view);
    overlay.Load(listing);
    overlay.Edit([](OverlaySession& s) { return s.Move(0, 0, Point{250, 150}); });
    ASSERT_TRUE(overlay.Session()->Scene().candidate);
    EXPECT_EQ(overlay.Session()->Scene().candidate->picture, kEditor);
    overlay.Edit([](OverlaySession& s) { return s.Press(kLeftButton, 0, Point{250, 150}); });
    overlay.Edit([](OverlaySession& s) { return s.Release(kLeftButton, 0, Point{250, 150}); });
    KeyOn(overlay, kEnterKey);
    ASSERT_TRUE(desktop_.ClipboardBitmap());
    EXPECT_EQ(*desktop_.ClipboardBitmap(), frozen);
  }
}

TEST_F(OverlayEditingTest, CtrlSSavesThroughTheDialogAndADoubleClickStillAsks) {
  Open();
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  Click(Point{250, 150});
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\shot.bmp"});
  Key('S', kCtrlHeld);
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(ReadBytes(AppPath("shot.bmp")), frozen);
  EXPECT_TRUE(view_->unloaded_);

  // The question, answered 取消, keeps the overlay open on top.
  RecordingView again(desktop_.CreateWindowWithDefaultProcedure());
  OverlayPresenter second(state_, desktop_, again);
  second.Load();
  second.Edit([](OverlaySession& s) { return s.Press(kLeftButton, 0, Point{10, 10}); });
  second.Edit([](OverlaySession& s) { return s.Move(kLeftButton, 0, Point{60, 40}); });
  second.Edit([](OverlaySession& s) { return s.Release(kLeftButton, 0, Point{60, 40}); });
  desktop_.AnswerMessageBoxes({os::IdCancel});
  second.Edit([](OverlaySession& s) { return s.DoubleClick(0, Point{30, 20}); });
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].title, "提示");
  EXPECT_FALSE(again.unloaded_);
  EXPECT_TRUE(desktop_.IsTopmost(again.Window()));
}

TEST_F(OverlayEditingTest, CCopiesTheColourUnderThePointerAsTextAndLeaves) {
  Open();
  const Point at{321, 123};
  const auto colour = ColourAt(*open_.Frozen(), at);
  ASSERT_TRUE(colour);
  Input([&](OverlaySession& s) { return s.Move(0, 0, at); });
  Key(kCKey);
  ASSERT_TRUE(desktop_.ClipboardText());
  EXPECT_EQ(*desktop_.ClipboardText(), ColourText(*colour, ColourNotation::Hex));
  EXPECT_TRUE(view_->unloaded_);
}

class OverlayMarkedPictureTest : public OverlayEditingTest {
 protected:
  // The editor taken, a red rectangle mark drawn from 250,150 to 350,230.
  void OpenAndMark() {
    Open();
    Click(Point{250, 150});
    Key('R');
    Drag(Point{250, 150}, Point{350, 230});
    ASSERT_EQ(overlay_->Session()->MarkList().List().size(), 1U);
  }

  // The mark's outline is red in the picture of kEditor, and the pixels
  // away from it are the frozen screen's.
  void ExpectMarked(const std::vector<std::uint8_t>& picture,
                    const std::vector<std::uint8_t>& frozen) {
    ASSERT_EQ(picture.size(), frozen.size());
    EXPECT_EQ(BitmapPixel(picture, 50, 50), (Colour{0xFF, 0, 0}));   // its top-left corner
    EXPECT_EQ(BitmapPixel(picture, 100, 50), (Colour{0xFF, 0, 0}));  // its top edge
    EXPECT_EQ(BitmapPixel(picture, 100, 100), BitmapPixel(frozen, 100, 100));  // inside it
    EXPECT_EQ(BitmapPixel(picture, 10, 10), BitmapPixel(frozen, 10, 10));      // outside it
  }
};

TEST_F(OverlayMarkedPictureTest, EnterCopiesTheMarkedPictureAndUndoingEveryMarkGivesTheFrozenOne) {
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  OpenAndMark();
  Key(kEnterKey);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  ExpectMarked(*desktop_.ClipboardBitmap(), frozen);

  OpenAndMark();
  Key(kZKey, kCtrlHeld);
  Key(kEnterKey);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), frozen);
}

TEST_F(OverlayMarkedPictureTest, TheQuestionsNoCopiesTheMarkedPictureOnceTheToolIsLetGo) {
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  OpenAndMark();
  Key(kEscapeKey);  // lets the tool go; the overlay stays
  ASSERT_FALSE(view_->unloaded_);
  desktop_.AnswerMessageBoxes({os::IdNo});
  Input([](OverlaySession& s) { return s.DoubleClick(0, Point{420, 260}); });
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1U);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  ExpectMarked(*desktop_.ClipboardBitmap(), frozen);
}

TEST_F(OverlayMarkedPictureTest, CtrlSSavesTheMarkedPicture) {
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  OpenAndMark();
  desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\marked.bmp"});
  Key('S', kCtrlHeld);
  EXPECT_TRUE(view_->unloaded_);
  ExpectMarked(ReadBytes(AppPath("marked.bmp")), frozen);
}

TEST_F(OverlayMarkedPictureTest, APictureThatCannotBeDrawnIsACopyThatFailedAndTheMarksStay) {
  OpenAndMark();
  desktop_.FailPictures(true);
  Key(kEnterKey);
  // Told, and the overlay stays for another try.
  EXPECT_EQ(desktop_.MessageBoxesShown().size(), 1U);
  EXPECT_FALSE(view_->unloaded_);
  EXPECT_FALSE(desktop_.ClipboardBitmap());
  EXPECT_EQ(overlay_->Session()->MarkList().List().size(), 1U);
}

TEST_F(OverlayMarkedPictureTest, TheColourChosenFromThePaletteDrawsTheNextMarkAndNoneKeepsIt) {
  Open();
  Click(Point{250, 150});
  view_->colourChosen_ = std::nullopt;
  Input([](OverlaySession& s) { return s.Command(CommandRowOf(OverlayCommand::Colour)); });
  constexpr Colour kBlue{0, 0x70, 0xFF};
  view_->colourChosen_ = kBlue;
  Input([](OverlaySession& s) { return s.Command(CommandRowOf(OverlayCommand::Colour)); });
  // Offered with the colour in use checked: red, then red again.
  EXPECT_EQ(view_->coloursOffered_, (std::vector<Colour>{{0xFF, 0, 0}, {0xFF, 0, 0}}));
  Key('R');
  Drag(Point{250, 150}, Point{350, 230});
  Key(kEnterKey);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  EXPECT_EQ(BitmapPixel(*desktop_.ClipboardBitmap(), 100, 50), kBlue);
}

}  // namespace
}  // namespace morrowlin
