// SPDX-License-Identifier: MIT
// The overlay as the real window drives it: input in desktop pixels goes to
// the editing session, and what the user is done with is carried out on the
// simulated desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/capture_region.h"
#include "capture/magnifier.h"
#include "capture/overlay_keys.h"
#include "core/input_state.h"
#include "overlay_session_fixture.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;
using testing::RecordingView;

using OverlayEditingTest = testing::OverlaySessionTest;
using testing::kEditor;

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
  EXPECT_EQ(state_.SelLeft, 199 * 15);
  EXPECT_EQ(state_.SelTop, 99 * 15);
  EXPECT_EQ(state_.SelWidth, 302 * 15);
  EXPECT_EQ(state_.SelHeight, 202 * 15);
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
  const auto colour = ColourAt(*state_.OpenOverlayScreen, at);
  ASSERT_TRUE(colour);
  Input([&](OverlaySession& s) { return s.Move(0, 0, at); });
  Key(kCKey);
  ASSERT_TRUE(desktop_.ClipboardText());
  EXPECT_EQ(*desktop_.ClipboardText(), ColourText(*colour, ColourNotation::Hex));
  EXPECT_TRUE(view_->unloaded_);
}

}  // namespace
}  // namespace morrowlin
