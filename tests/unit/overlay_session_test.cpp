// SPDX-License-Identifier: MIT
// What the overlay does with the user's input: candidates and clicks, drags,
// handles, every key with and without a rectangle, and outcomes that are the
// question's answers.
#include <gtest/gtest.h>

#include "capture/overlay/overlay_session.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

// The whole desktop and its only monitor, 1000 by 800 pixels from the origin; arrow keys and
// Ctrl+A are judged against it.
constexpr PixelRect kScreen{0, 0, 1000, 800};
// The monitor at 96 DPI, the 100 % against which the handle sizes below are compared.
const MonitorInfo kMonitor{kScreen, 96, true};
constexpr WindowHandle kEditor = 7;
// The editor's frame covers x 100 to 500 and y 100 to 400, so 200, 200 hovers over it and 700, 700
// lies outside it.
constexpr PixelRect kEditorFrame{100, 100, 400, 300};
// A control lying wholly inside the frame; Tab turns the candidate from the frame to this box.
constexpr PixelRect kEditBox{110, 130, 380, 260};
// A remembered region the session receives but never shows, and which must not answer a
// double-click.
constexpr PixelRect kRemembered{50, 60, 70, 80};
constexpr Point kOpenedAt{600, 600};  // over no window

// Builds the fixed setup that every session here starts from: one monitor, the editor with its one
// control as the only window candidates, a hidden remembered region, the pointer over empty
// desktop, and colour and label measurements that depend only on their input.
OverlaySetup DesktopSetup() {
  OverlaySetup setup;
  setup.screen = kScreen;
  setup.monitors = {kMonitor};
  // Candidates are built by the same WindowCandidates the program uses, so hovering finds the
  // window first and Tab finds its control.
  setup.candidates = WindowCandidates(
      {WindowRecord{kEditor, kEditorFrame, std::nullopt, true, false, false, {{kEditBox, true}}}},
      setup.monitors, kScreen, 0);
  setup.remembered = kRemembered;
  setup.pointer = kOpenedAt;
  // Red and green from the coordinates: 600, 600 is #58587F.
  setup.colourAt = [](Point p) -> std::optional<Colour> {
    // The uint8_t casts keep the low byte: 600 - 512 = 88 = 0x58 for red and green, and blue is
    // fixed at 0x7F, which gives #58587F or 88, 88, 127.
    return Colour{static_cast<std::uint8_t>(p.x), static_cast<std::uint8_t>(p.y), 0x7F};
  };
  setup.measureLabel = [](const std::string& text) {
    // Seven pixels per byte of text and 16 high, so label sizes here do not depend on any font.
    return PixelSize{static_cast<int>(text.size()) * 7, 16};
  };
  return setup;
}

// Drives OverlaySession directly, with no presenter, window or desktop; every result is read from
// the returned reactions, Chosen() and Scene().
class OverlaySessionTest : public ::testing::Test {
 protected:
  // Returns the release's reaction, because a click takes the candidate only when the button comes
  // up.
  OverlayReaction Click(Point at) {
    session_.Press(kLeftButton, 0, at);
    return session_.Release(kLeftButton, 0, at);
  }
  // One move between press and release is enough; the release point alone fixes where the drag
  // ends.
  void Drag(Point from, Point to) {
    session_.Press(kLeftButton, 0, from);
    session_.Move(kLeftButton, 0, to);
    session_.Release(kLeftButton, 0, to);
  }
  // Hovers over the editor and clicks: its frame is the rectangle.
  void TakeEditor() {
    // A move with no button held makes the window under the pointer the candidate, which the click
    // then takes.
    session_.Move(0, 0, {200, 200});
    Click({200, 200});
    ASSERT_EQ(session_.Chosen(), kEditorFrame);
  }

  // Each test starts a new session from the same setup, so no choice or key state carries over
  // between tests.
  OverlaySession session_{DesktopSetup()};
};

TEST_F(OverlaySessionTest, OpensChoosingWithTheRememberedRegionKeptHidden) {
  const OverlayScene& scene = session_.Scene();
  EXPECT_EQ(session_.Chosen(), std::nullopt);
  EXPECT_EQ(scene.selection, std::nullopt);
  EXPECT_EQ(scene.candidate, (Candidate{CandidateKind::Monitor, kScreen, 0}));
  ASSERT_TRUE(scene.magnifier);
  // The magnifier starts at the pointer given in the setup, before any move arrives.
  EXPECT_EQ(scene.magnifier->coordinates, "600, 600");
  // From colourAt at 600, 600, as traced in DesktopSetup.
  EXPECT_EQ(scene.magnifier->colour, "#58587F");
  EXPECT_EQ(scene.toolbar, std::nullopt);
  EXPECT_EQ(scene.dimming, (Dimming{kScreen, kLightlyDimmedAlpha}));
  // A hidden rectangle is no target for the question.
  EXPECT_EQ(session_.DoubleClick(0, {80, 90}).outcome.action, OverlayAction::None);
}

TEST_F(OverlaySessionTest, TheWindowUnderThePointerIsOutlinedAndTabSwitchesToItsControls) {
  const OverlayReaction hovered = session_.Move(0, 0, {200, 200});
  // Hovering repaints only the candidate outline, the dimming cut-out and the magnifier.
  EXPECT_EQ(hovered.changed, kCandidatePart | kDimmingPart | kMagnifierPart);
  EXPECT_EQ(session_.Scene().dimming, (Dimming{kEditorFrame, kLightlyDimmedAlpha}));
  EXPECT_EQ(session_.Scene().candidate, (Candidate{CandidateKind::Window, kEditorFrame, kEditor}));
  // Tab switches from the window to the control under the pointer.
  session_.KeyDown(kTabKey, 0);
  EXPECT_EQ(session_.Scene().candidate, (Candidate{CandidateKind::Control, kEditBox, kEditor}));
  // The click lands inside the edit box, so the box is taken instead of the frame.
  Click({202, 203});
  EXPECT_EQ(session_.Chosen(), kEditBox);
  // Tab while a rectangle is chosen changes nothing; after Cancel the candidate is the editor's
  // frame again, not its control.
  session_.KeyDown(kTabKey, 0);
  session_.Answer(QuestionAnswer::Cancel);
  EXPECT_EQ(session_.Scene().candidate, (Candidate{CandidateKind::Window, kEditorFrame, kEditor}));
}

TEST_F(OverlaySessionTest, AClickWithinThreePixelsTakesTheCandidateAndShowsTheToolbar) {
  session_.Move(0, 0, {200, 200});
  session_.Press(kLeftButton, 0, {200, 200});
  // Three pixels right and three up still count as a click on the candidate, not as a drag.
  session_.Move(kLeftButton, 0, {203, 197});
  session_.Release(kLeftButton, 0, {203, 197});
  const OverlayScene& scene = session_.Scene();
  // The whole frame is chosen, with handles, the stronger dimming around it and the 400 × 300 size
  // label; the candidate and the magnifier give way to the toolbar.
  EXPECT_EQ(scene.selection, kEditorFrame);
  EXPECT_TRUE(scene.handles);
  EXPECT_EQ(scene.dimming, (Dimming{kEditorFrame, kDimmedAlpha}));
  EXPECT_EQ(scene.candidate, std::nullopt);
  EXPECT_EQ(scene.magnifier, std::nullopt);
  EXPECT_TRUE(scene.toolbar);
  ASSERT_TRUE(scene.label);
  EXPECT_EQ(scene.label->text, "400 × 300");
}

TEST_F(OverlaySessionTest, ADragFartherThanThreePixelsDrawsWithTheMagnifierAndNoToolbar) {
  session_.Press(kLeftButton, 0, {600, 600});
  session_.Move(kLeftButton, 0, {604, 600});
  // The picture lies inside the outline: it starts one pixel past the press and is two pixels
  // smaller than the travel, so 600→604 gives x 601 and width 4 - 2 = 2; with no vertical travel
  // the height shows as 0.
  EXPECT_EQ(session_.Scene().selection, (PixelRect{601, 601, 2, 0}));
  session_.Move(kLeftButton, 0, {650, 640});
  // Only what a move changes is repainted.
  const OverlayReaction moved = session_.Move(kLeftButton, 0, {700, 650});
  // No candidate and no toolbar part: the drag itself is all that changes.
  EXPECT_EQ(moved.changed, kDimmingPart | kSelectionPart | kLabelPart | kMagnifierPart);
  // 700 - 600 - 2 = 98 wide and 650 - 600 - 2 = 48 high, starting at 601, 601.
  EXPECT_EQ(session_.Scene().selection, (PixelRect{601, 601, 98, 48}));
  EXPECT_TRUE(session_.Scene().magnifier);
  EXPECT_FALSE(session_.Scene().toolbar);
  EXPECT_FALSE(session_.Scene().handles);
  const OverlayReaction released = session_.Release(kLeftButton, 0, {700, 650});
  // The toolbar appears only once the button is released.
  EXPECT_TRUE(released.changed & kToolbarPart);
  EXPECT_EQ(session_.Chosen(), (PixelRect{601, 601, 98, 48}));
  EXPECT_FALSE(session_.Scene().magnifier);
}

TEST_F(OverlaySessionTest, ADragInAnyDirectionChoosesBetweenThePressAndThePointer) {
  const struct {
    const char* direction;
    Point to;
    PixelRect chosen;
  } cases[] = {
      {"down and right", {700, 650}, {601, 601, 98, 48}},
      {"up and left", {500, 500}, {501, 501, 98, 98}},
      {"up and right", {700, 500}, {601, 501, 98, 98}},
      {"down and left", {500, 650}, {501, 601, 98, 48}},
  };
  // Every case drags from 600, 600; the rectangle starts one pixel past whichever corner is lower,
  // so up and left gives 501, 501 with 600 - 500 - 2 = 98.
  for (const auto& c : cases) {
    // A right click takes the last rectangle away, which the next press
    // would otherwise take hold of.
    session_.Press(kRightButton, 0, c.to);
    // Before this drag, the right press in each pass drops the previous pass's rectangle.
    Drag({600, 600}, c.to);
    EXPECT_EQ(session_.Chosen(), c.chosen) << c.direction;
  }
  // Turning round mid-drag follows the pointer across the press.
  session_.Press(kRightButton, 0, {600, 600});
  session_.Press(kLeftButton, 0, {600, 600});
  session_.Move(kLeftButton, 0, {700, 650});
  // The pointer has crossed back to the left of the press: x runs from 541 with 600 - 540 - 2 =
  // 58.
  session_.Move(kLeftButton, 0, {540, 650});
  EXPECT_EQ(session_.Scene().selection, (PixelRect{541, 601, 58, 48}));
  // The release point ends the drag even when its last move never came.
  session_.Release(kLeftButton, 0, {680, 700});
  // The release at 680, 700 gives 680 - 600 - 2 = 78 by 700 - 600 - 2 = 98, even though the last
  // move reported 540, 650.
  EXPECT_EQ(session_.Chosen(), (PixelRect{601, 601, 78, 98}));
  // Neither move changes the rectangle once the drag is over.
  session_.Move(0, 0, {900, 750});            // moving without the button
  session_.Move(kLeftButton, 0, {900, 750});  // after the release
  EXPECT_EQ(session_.Chosen(), (PixelRect{601, 601, 78, 98}));
}

TEST_F(OverlaySessionTest, TheMiddleButtonChoosesNothing) {
  // The middle button neither starts a drag nor ends in an outcome, even across 200 pixels of
  // travel.
  const OverlayReaction pressed = session_.Press(kMiddleButton, 0, {200, 200});
  session_.Move(kMiddleButton, 0, {400, 400});
  const OverlayReaction released = session_.Release(kMiddleButton, 0, {400, 400});
  EXPECT_EQ(session_.Chosen(), std::nullopt);
  EXPECT_EQ(pressed.outcome.action, OverlayAction::None);
  EXPECT_EQ(released.outcome.action, OverlayAction::None);
}

TEST_F(OverlaySessionTest, ADragThatLeavesNoPictureChoosesNothing) {
  // One pixel of vertical travel leaves a height of 1 - 2 < 0, so nothing is chosen and the
  // session goes back to showing a candidate.
  Drag({600, 600}, {640, 601});
  EXPECT_EQ(session_.Chosen(), std::nullopt);
  EXPECT_TRUE(session_.Scene().candidate);
}

TEST_F(OverlaySessionTest, APressOnTheRectangleKeepsItAndTakesHoldOfAHandleOrTheWhole) {
  TakeEditor();
  // A click inside the chosen rectangle keeps it instead of taking the window under it.
  Click({300, 250});
  EXPECT_EQ(session_.Chosen(), kEditorFrame);

  // The right edge's outline is at x = 500.
  session_.Move(0, 0, {502, 250});
  // Two pixels past the outline still counts as its edge: the pointer is the west-east sizing
  // shape.
  EXPECT_EQ(session_.Scene().pointer, PointerShape::SizeWe);
  session_.Press(kLeftButton, 0, {502, 250});
  session_.Move(kLeftButton, 0, {522, 250});
  EXPECT_TRUE(session_.Scene().magnifier);
  EXPECT_FALSE(session_.Scene().toolbar);
  session_.Release(kLeftButton, 0, {522, 250});
  // The right edge moves with the 20-pixel drag, so the width grows from 400 to 420 while the left
  // side stays.
  EXPECT_EQ(session_.Chosen(), (PixelRect{100, 100, 420, 300}));

  // A press inside, away from the edges, takes hold of the whole rectangle.
  session_.Press(kLeftButton, 0, {300, 250});
  EXPECT_EQ(session_.Scene().pointer, PointerShape::Move);
  session_.Move(kLeftButton, 0, {290, 260});
  EXPECT_FALSE(session_.Scene().magnifier);  // it would hide what is being placed
  session_.Release(kLeftButton, 0, {290, 260});
  // Moving moves the whole rectangle by the drag's -10, +10 and keeps its size.
  EXPECT_EQ(session_.Chosen(), (PixelRect{90, 110, 420, 300}));
  EXPECT_TRUE(session_.Scene().toolbar);
}

TEST(OverlaySession, HandlesAreSizedForTheMonitorEachIsOn) {
  // The rectangle runs from a monitor at 100 % onto one at 150 % on its right.
  OverlaySetup setup = DesktopSetup();
  // The desktop widens to two 1000-pixel monitors side by side.
  setup.screen = PixelRect{0, 0, 2000, 800};
  // The second monitor runs at 144 DPI, 150 % of the first.
  setup.monitors = {kMonitor, MonitorInfo{{1000, 0, 1000, 800}, 144, false}};
  // Without windows, the candidates come from the monitors alone.
  setup.candidates = WindowCandidates({}, setup.monitors, setup.screen, 0);
  OverlaySession session(std::move(setup));
  session.Press(kLeftButton, 0, {900, 100});
  session.Move(kLeftButton, 0, {1101, 301});
  session.Release(kLeftButton, 0, {1101, 301});
  // 1101 - 900 - 2 = 199 each way, so the rectangle crosses x 1000 onto the second monitor.
  ASSERT_EQ(session.Chosen(), (PixelRect{901, 101, 199, 199}));
  const auto& handles = session.Scene().handles;
  ASSERT_TRUE(handles);
  // Each handle is centred on an outline corner: 5 pixels around 900, 100 on the first monitor and
  // 7 pixels around 1100, 300 on the second.
  EXPECT_EQ((*handles)[0], (PixelRect{898, 98, 5, 5}));    // top-left, at 100 %
  EXPECT_EQ((*handles)[4], (PixelRect{1097, 297, 7, 7}));  // bottom-right, at 150 %
}

TEST_F(OverlaySessionTest, APressOutsideTheRectangleStartsAfresh) {
  TakeEditor();
  // No window lies under 700, 700, so the click drops the editor and takes the monitor.
  Click({700, 700});
  EXPECT_EQ(session_.Chosen(), kScreen);  // the monitor there
}

// One key press and what must follow from it; the table is the key map.
struct KeyCase {
  const char* what;
  // When true, the editor's frame is taken first, so the key acts on a rectangle.
  bool withRectangle;
  int key;
  int modifiers;
  // What Chosen() must give after the key; nullopt means nothing chosen.
  std::optional<PixelRect> chosen;
  // Where the reaction must ask the window to move the pointer; nullopt means no move.
  std::optional<Point> pointerTo;
  OverlayAction action;
  std::string text;
  // HandOver: for what.
  PictureUse use = PictureUse::Save;
};

// Reuses the session fixture, so each case begins from DesktopSetup.
class OverlayKeys : public OverlaySessionTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OverlayKeys, DoWhatTheyAreFor) {
  const KeyCase& c = GetParam();
  // TakeEditor asserts the frame before the key, so a failed click stops the case instead of being
  // blamed on the key.
  if (c.withRectangle) TakeEditor();
  const OverlayReaction reaction = session_.KeyDown(c.key, c.modifiers);
  EXPECT_EQ(session_.Chosen(), c.chosen) << c.what;
  EXPECT_EQ(reaction.movePointerTo, c.pointerTo) << c.what;
  EXPECT_EQ(reaction.outcome.action, c.action) << c.what;
  EXPECT_EQ(reaction.outcome.text, c.text) << c.what;
  // The region and the use of the picture are checked only for HandOver, since only a hand-over
  // carries them.
  if (c.action == OverlayAction::HandOver) {
    EXPECT_EQ(reaction.outcome.region, c.chosen) << c.what;
    EXPECT_EQ(reaction.outcome.use, c.use) << c.what;
  }
  // When the key moves the pointer, the magnifier must already follow it.
  if (c.pointerTo) {
    ASSERT_TRUE(session_.Scene().magnifier) << c.what;
    EXPECT_EQ(session_.Scene().magnifier->coordinates, CoordinatesText(*c.pointerTo)) << c.what;
  }
}

constexpr int kCtrl = kCtrlHeld;
constexpr int kShift = kShiftHeld;
using A = OverlayAction;
// Empty: the key must not move the pointer.
const std::optional<Point> kNoMove;
// Empty: the key must leave nothing chosen.
const std::optional<PixelRect> kNone;

// With the frame 100, 100, 400, 300 chosen: arrows move it by one pixel, Ctrl grows and Shift
// shrinks the side the arrow points to, Enter and Ctrl+C hand it over to copy, Ctrl+S to save, and
// Esc leaves while the rectangle stays as it was.
INSTANTIATE_TEST_SUITE_P(
    WithARectangle, OverlayKeys,
    ::testing::Values(
        KeyCase{"left moves", true, kLeftKey, 0, PixelRect{99, 100, 400, 300}, kNoMove, A::None,
                ""},
        KeyCase{"right moves", true, kRightKey, 0, PixelRect{101, 100, 400, 300}, kNoMove, A::None,
                ""},
        KeyCase{"up moves", true, kUpKey, 0, PixelRect{100, 99, 400, 300}, kNoMove, A::None, ""},
        KeyCase{"down moves", true, kDownKey, 0, PixelRect{100, 101, 400, 300}, kNoMove, A::None,
                ""},
        KeyCase{"ctrl+left grows the left side", true, kLeftKey, kCtrl,
                PixelRect{99, 100, 401, 300}, kNoMove, A::None, ""},
        KeyCase{"ctrl+right grows the right side", true, kRightKey, kCtrl,
                PixelRect{100, 100, 401, 300}, kNoMove, A::None, ""},
        KeyCase{"ctrl+up grows the top", true, kUpKey, kCtrl, PixelRect{100, 99, 400, 301}, kNoMove,
                A::None, ""},
        KeyCase{"ctrl+down grows the bottom", true, kDownKey, kCtrl, PixelRect{100, 100, 400, 301},
                kNoMove, A::None, ""},
        KeyCase{"shift+left shrinks the left side", true, kLeftKey, kShift,
                PixelRect{101, 100, 399, 300}, kNoMove, A::None, ""},
        KeyCase{"shift+right shrinks the right side", true, kRightKey, kShift,
                PixelRect{100, 100, 399, 300}, kNoMove, A::None, ""},
        KeyCase{"shift+up shrinks the top", true, kUpKey, kShift, PixelRect{100, 101, 400, 299},
                kNoMove, A::None, ""},
        KeyCase{"shift+down shrinks the bottom", true, kDownKey, kShift,
                PixelRect{100, 100, 400, 299}, kNoMove, A::None, ""},
        KeyCase{"enter copies", true, kEnterKey, 0, kEditorFrame, kNoMove, A::HandOver, "",
                PictureUse::Copy},
        KeyCase{"ctrl+c copies", true, kCKey, kCtrl, kEditorFrame, kNoMove, A::HandOver, "",
                PictureUse::Copy},
        KeyCase{"ctrl+s saves", true, kSKey, kCtrl, kEditorFrame, kNoMove, A::HandOver, "",
                PictureUse::Save},
        KeyCase{"ctrl+a takes the monitor", true, kAKey, kCtrl, kScreen, kNoMove, A::None, ""},
        KeyCase{"c without the magnifier does nothing", true, kCKey, 0, kEditorFrame, kNoMove,
                A::None, ""},
        KeyCase{"tab keeps the rectangle", true, kTabKey, 0, kEditorFrame, kNoMove, A::None, ""},
        KeyCase{"esc leaves", true, kEscapeKey, 0, kEditorFrame, kNoMove, A::Leave, ""}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// With nothing chosen, every arrow moves the pointer by one pixel whatever the modifiers, the
// hand-over keys do nothing, and C copies the colour under the pointer, in hex or, with Shift, in
// decimal.
INSTANTIATE_TEST_SUITE_P(
    WithNone, OverlayKeys,
    ::testing::Values(
        KeyCase{"left moves the pointer", false, kLeftKey, 0, kNone, Point{599, 600}, A::None, ""},
        KeyCase{"right moves the pointer", false, kRightKey, 0, kNone, Point{601, 600}, A::None,
                ""},
        KeyCase{"up moves the pointer", false, kUpKey, 0, kNone, Point{600, 599}, A::None, ""},
        KeyCase{"down moves the pointer", false, kDownKey, 0, kNone, Point{600, 601}, A::None, ""},
        KeyCase{"ctrl+right moves the pointer", false, kRightKey, kCtrl, kNone, Point{601, 600},
                A::None, ""},
        KeyCase{"shift+up moves the pointer", false, kUpKey, kShift, kNone, Point{600, 599},
                A::None, ""},
        KeyCase{"enter does nothing", false, kEnterKey, 0, kNone, kNoMove, A::None, ""},
        KeyCase{"ctrl+c does nothing", false, kCKey, kCtrl, kNone, kNoMove, A::None, ""},
        KeyCase{"ctrl+s does nothing", false, kSKey, kCtrl, kNone, kNoMove, A::None, ""},
        KeyCase{"ctrl+a takes the monitor", false, kAKey, kCtrl, kScreen, kNoMove, A::None, ""},
        KeyCase{"c copies the colour", false, kCKey, 0, kNone, kNoMove, A::CopyColour, "#58587F"},
        KeyCase{"shift+c copies it in decimal", false, kCKey, kShift, kNone, kNoMove, A::CopyColour,
                "88, 88, 127"},
        KeyCase{"tab changes nothing chosen", false, kTabKey, 0, kNone, kNoMove, A::None, ""},
        KeyCase{"esc leaves", false, kEscapeKey, 0, kNone, kNoMove, A::Leave, ""}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

TEST_F(OverlaySessionTest, AnArrowDuringADragMovesThePointerAndTheDragFollows) {
  session_.Press(kLeftButton, 0, {600, 600});
  session_.Move(kLeftButton, 0, {610, 610});
  // The arrow moves the pointer one pixel, and the drag takes the new point at once, without
  // waiting for a move.
  const OverlayReaction reaction = session_.KeyDown(kRightKey, 0);
  EXPECT_EQ(reaction.movePointerTo, (Point{611, 610}));
  // 611 - 600 - 2 = 9 wide and 610 - 600 - 2 = 8 high.
  EXPECT_EQ(session_.Scene().selection, (PixelRect{601, 601, 9, 8}));
  // At the screen's edge the pointer stays.
  OverlaySession atEdge([] {
    OverlaySetup setup = DesktopSetup();
    setup.pointer = {999, 0};
    return setup;
  }());
  // Neither right nor up can move past 999, 0, so the pointer is asked to stay where it is.
  EXPECT_EQ(atEdge.KeyDown(kRightKey, 0).movePointerTo, (Point{999, 0}));
  EXPECT_EQ(atEdge.KeyDown(kUpKey, 0).movePointerTo, (Point{999, 0}));
}

TEST_F(OverlaySessionTest, ShiftShowsTheColourInDecimalWhileHeld) {
  // Holding Shift turns the magnifier's colour to decimal at once, and letting it go turns it
  // back.
  session_.KeyDown(kShiftKey, kShift);
  EXPECT_EQ(session_.Scene().magnifier->colour, "88, 88, 127");
  session_.KeyUp(kShiftKey, 0);
  EXPECT_EQ(session_.Scene().magnifier->colour, "#58587F");
}

TEST_F(OverlaySessionTest, EnterCtrlCAndCtrlSEqualTheQuestionsNoAndYes) {
  TakeEditor();
  // Answers are taken straight from the session; No copies the frame and Yes saves it.
  const SessionOutcome no = session_.Answer(QuestionAnswer::No).outcome;
  const SessionOutcome yes = session_.Answer(QuestionAnswer::Yes).outcome;
  EXPECT_EQ(no, (SessionOutcome{OverlayAction::HandOver, kEditorFrame, "", {}, PictureUse::Copy}));
  EXPECT_EQ(yes, (SessionOutcome{OverlayAction::HandOver, kEditorFrame, "", {}, PictureUse::Save}));
  // Enter, Ctrl+C and the toolbar's copy command all give No's outcome, field for field.
  EXPECT_EQ(session_.KeyDown(kEnterKey, 0).outcome, no);
  EXPECT_EQ(session_.KeyDown(kCKey, kCtrlHeld).outcome, no);
  EXPECT_EQ(session_.Command(CommandRowOf(PictureUse::Copy)).outcome, no);
  // Ctrl+S and the toolbar's save command give Yes's outcome.
  EXPECT_EQ(session_.KeyDown(kSKey, kCtrlHeld).outcome, yes);
  EXPECT_EQ(session_.Command(CommandRowOf(PictureUse::Save)).outcome, yes);
  EXPECT_EQ(session_.Command(CommandRowOf(OverlayCommand::Cancel)).outcome.action,
            OverlayAction::Leave);
}

TEST_F(OverlaySessionTest, ADoubleClickInsideAsksAndCancelReturnsToChoosing) {
  TakeEditor();
  // A first click inside keeps the rectangle, so the double-click that follows can act on it.
  session_.Press(kLeftButton, 0, {300, 250});
  session_.Release(kLeftButton, 0, {300, 250});
  // A double-click inside asks the question about the chosen rectangle; no hand-over happens yet.
  const OverlayReaction asked = session_.DoubleClick(0, {300, 250});
  EXPECT_EQ(asked.outcome, (SessionOutcome{OverlayAction::AskQuestion, kEditorFrame, ""}));
  // The release that follows the double-click must not change the choice.
  session_.Release(kLeftButton, 0, {300, 250});
  EXPECT_EQ(session_.Chosen(), kEditorFrame);
  // Cancel drops the rectangle and goes back to choosing, with a candidate shown again.
  session_.Answer(QuestionAnswer::Cancel);
  EXPECT_EQ(session_.Chosen(), std::nullopt);
  EXPECT_TRUE(session_.Scene().candidate);
}

TEST_F(OverlaySessionTest, RightClickHidesTheRectangleThenLeaves) {
  TakeEditor();
  // The first right press only takes the rectangle away; the session stays open.
  EXPECT_EQ(session_.Press(kRightButton, 0, {300, 250}).outcome.action, OverlayAction::None);
  EXPECT_EQ(session_.Chosen(), std::nullopt);
  // With nothing left to take away, a right press leaves.
  EXPECT_EQ(session_.Press(kRightButton, 0, {300, 250}).outcome.action, OverlayAction::Leave);
  // Closing the window leaves too.
  EXPECT_EQ(session_.Close().outcome.action, OverlayAction::Leave);
}

TEST_F(OverlaySessionTest, RightClickDuringADragDropsItWithoutLeaving) {
  session_.Press(kLeftButton, 0, {600, 600});
  session_.Move(kLeftButton, 0, {700, 700});
  // The left button is still down when the right one comes; the drag is dropped without leaving.
  EXPECT_EQ(session_.Press(kRightButton, kLeftButton, {700, 700}).outcome.action,
            OverlayAction::None);
  // The release that ends the dropped drag, far from the press, chooses nothing.
  session_.Release(kLeftButton, 0, {720, 720});
  EXPECT_EQ(session_.Chosen(), std::nullopt);
}

}  // namespace
}  // namespace morrowlin
