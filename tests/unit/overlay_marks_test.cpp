// SPDX-License-Identifier: MIT
// Marking on the overlay: tools chosen by key and button, marks drawn,
// selected, moved, deleted and undone, the text box, the rectangle fixed
// while marks exist, and every way of taking the picture carrying them.
#include <gtest/gtest.h>

#include "capture/overlay/overlay_commands.h"
#include "capture/overlay/overlay_session.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"
#include "overlay_test_names.h"

namespace morrowlin {
namespace {

// A 1000 by 800 screen holding one window whose frame is x 100..499, y 100..399.
constexpr PixelRect kScreen{0, 0, 1000, 800};
constexpr PixelRect kFrame{100, 100, 400, 300};
// Red is the colour marking starts with.
constexpr Colour kRed{0xFF, 0, 0};
constexpr Colour kBlue{0, 0x70, 0xFF};

// One candidate window framed by kFrame, with the pointer starting outside it at 600,600.
OverlaySetup EditorSetup() {
  OverlaySetup setup;
  setup.screen = kScreen;
  setup.monitors = {MonitorInfo{kScreen, 96, true}};
  setup.candidates = WindowCandidates(
      {WindowRecord{7, kFrame, std::nullopt, true, false, false, {}}}, setup.monitors, kScreen, 0);
  setup.pointer = {600, 600};
  // Each byte is 5 pixels wide and the height is the font size. For example, "A你好" is 7 UTF-8
  // bytes, so it is 35 wide.
  setup.measureText = [](const std::string& text, int font) {
    return PixelSize{static_cast<int>(text.size()) * 5, font};
  };
  return setup;
}

// Every test starts from SetUp's click inside the window, which takes its frame as the rectangle,
// with no tool chosen and no marks.
class OverlayMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Click({200, 200});
    ASSERT_EQ(session_.Chosen(), kFrame);
  }
  void Click(Point at, int modifiers = 0) {
    session_.Press(kLeftButton, modifiers, at);
    session_.Release(kLeftButton, modifiers, at);
  }
  // A drag sends a single Move, so a mark or handle goes from start to end in one step. The
  // modifiers go with all three events.
  void Drag(Point from, Point to, int modifiers = 0) {
    session_.Press(kLeftButton, modifiers, from);
    session_.Move(kLeftButton, modifiers, to);
    session_.Release(kLeftButton, modifiers, to);
  }
  // This returns a reference into the current scene; a snapshot meant to outlive later input must
  // be copied.
  const std::vector<Mark>& Marks() const { return session_.Scene().marks; }
  // Collects the step numbers of Step marks in list order, skipping marks of other kinds.
  std::vector<int> Steps() const {
    std::vector<int> steps;
    for (const Mark& m : Marks()) {
      if (m.kind == MarkKind::Step) steps.push_back(m.step);
    }
    return steps;
  }

  OverlaySession session_{EditorSetup()};
};

TEST_F(OverlayMarksTest, TheToolbarHoldsTheToolsBeforeTheSelectionsButtons) {
  ASSERT_TRUE(session_.Scene().toolbar);
  EXPECT_EQ(session_.Scene().toolbar->buttons.size(), kToolbarCommands.size());
  EXPECT_EQ(std::string(kToolbarCommands.front()->name), "矩形");
  EXPECT_EQ(std::string(kToolbarCommands.back()->name), "取消");
  // A tool for every kind of mark, in the kinds' order.
  for (std::size_t i = 0; i < kMarkKinds.size(); ++i) {
    EXPECT_EQ(kToolbarCommands[i]->command, OverlayCommand::Tool);
    EXPECT_EQ(kToolbarCommands[i]->tool, kMarkKinds[i].kind);
  }
  // The initial marking state has no tool, red, width 0, and neither undo nor redo available.
  EXPECT_EQ(session_.Scene().marking, (MarkingState{std::nullopt, kRed, 0, false, false}));
}

// The first Move already creates the mark and hides the rectangle's handles. The release point,
// not the last Move, gives the mark's end.
TEST_F(OverlayMarksTest, ARectangleMarkFixesTheRectangleUntilEveryMarkIsUndone) {
  ASSERT_TRUE(session_.Scene().handles);
  EXPECT_TRUE(session_.KeyDown('R', 0).changed & kToolbarPart);
  const OverlayReaction drawn = [&] {
    session_.Press(kLeftButton, 0, {150, 150});
    session_.Move(kLeftButton, 0, {180, 170});
    EXPECT_FALSE(session_.Scene().handles);  // already while drawing
    EXPECT_EQ(Marks().size(), 1U);
    return session_.Release(kLeftButton, 0, {200, 190});
  }();
  EXPECT_TRUE(drawn.changed & kMarksPart);
  ASSERT_EQ(Marks().size(), 1U);
  // The mark's width is 2 while the marking width is 0. The two use different scales, as one Width
  // command later gives 4.
  EXPECT_EQ(Marks()[0], (Mark{MarkKind::Rectangle, {{150, 150}, {200, 190}}, kRed, 2, "", 0}));
  EXPECT_FALSE(session_.Scene().handles);
  EXPECT_TRUE(session_.RectangleFixed());
  EXPECT_TRUE(session_.Scene().marking.canUndo);

  // Nothing moves the rectangle now: not a tool-less drag on its edge, nor
  // keys, nor Ctrl+A.
  session_.KeyDown(kEscapeKey, 0);
  // After the undo at the end, this same drag does move the left edge from 100 to 20, giving width
  // 480. Here it must not.
  Drag({100, 250}, {20, 250});
  session_.KeyDown(kLeftKey, 0);
  session_.KeyDown(kRightKey, kCtrlHeld);
  session_.KeyDown(kAKey, kCtrlHeld);
  session_.Press(kRightButton, 0, {300, 300});
  EXPECT_EQ(session_.Chosen(), kFrame);
  EXPECT_EQ(Marks().size(), 1U);

  // Undoing the only mark frees the rectangle again, brings back its handles and makes redo
  // available.
  session_.KeyDown(kZKey, kCtrlHeld);
  EXPECT_TRUE(Marks().empty());
  EXPECT_FALSE(session_.RectangleFixed());
  EXPECT_TRUE(session_.Scene().handles);
  EXPECT_TRUE(session_.Scene().marking.canRedo);
  Drag({100, 250}, {20, 250});
  EXPECT_EQ(session_.Chosen(), (PixelRect{20, 100, 480, 300}));
}

// With Shift held, both sides take the larger extent. Here the pointer is 20 by 60 from the start,
// which gives 210,210. Releasing Shift goes back to the real pointer point.
TEST_F(OverlayMarksTest, ShiftGoingDownWhileDrawingKeepsTheCircleAtOnce) {
  session_.KeyDown('E', 0);
  session_.Press(kLeftButton, 0, {150, 150});
  session_.Move(kLeftButton, 0, {170, 210});
  session_.KeyDown(kShiftKey, kShiftHeld);
  ASSERT_EQ(Marks().size(), 1U);
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {210, 210}}));
  session_.KeyUp(kShiftKey, 0);
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {170, 210}}));
  // A lost release: the next press changes nothing of the mark in hand.
  session_.Press(kLeftButton, 0, {400, 400});
  session_.Release(kLeftButton, 0, {172, 212});
  ASSERT_EQ(Marks().size(), 1U);
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {172, 212}}));
  EXPECT_EQ(session_.Chosen(), kFrame);
}

// While a tool is chosen, Esc and a right press only drop it and return None. Pressing the chosen
// tool's button again also drops it. Only Esc with no tool leaves.
TEST_F(OverlayMarksTest, EscOrARightClickFirstOnlyDropsTheTool) {
  session_.KeyDown('A', 0);
  EXPECT_EQ(session_.Scene().marking.tool, MarkKind::Arrow);
  EXPECT_EQ(session_.KeyDown(kEscapeKey, 0).outcome.action, OverlayAction::None);
  EXPECT_EQ(session_.Scene().marking.tool, std::nullopt);
  session_.Command(CommandRowOf(MarkKind::Ellipse));
  EXPECT_EQ(session_.Scene().marking.tool, MarkKind::Ellipse);
  EXPECT_EQ(session_.Press(kRightButton, 0, {300, 300}).outcome.action, OverlayAction::None);
  EXPECT_EQ(session_.Scene().marking.tool, std::nullopt);
  EXPECT_EQ(session_.Chosen(), kFrame);
  // A pressed tool's button lets it go.
  session_.Command(CommandRowOf(MarkKind::Pen));
  session_.Command(CommandRowOf(MarkKind::Pen));
  EXPECT_EQ(session_.Scene().marking.tool, std::nullopt);
  EXPECT_EQ(session_.KeyDown(kEscapeKey, 0).outcome.action, OverlayAction::Leave);
}

// A tool's key, with or without Shift, keeps the tool rather than dropping it. Ctrl+E is not a
// tool key, so the tool stays. The Cancel button leaves even with a tool chosen, unlike Esc.
TEST_F(OverlayMarksTest, AToolsKeyKeepsItAndTheCancelButtonLeavesWithAToolChosen) {
  session_.KeyDown('R', 0);
  session_.KeyDown('R', kShiftHeld);
  EXPECT_EQ(session_.Scene().marking.tool, MarkKind::Rectangle);
  session_.KeyDown('E', kCtrlHeld);
  EXPECT_EQ(session_.Scene().marking.tool, MarkKind::Rectangle);
  EXPECT_EQ(session_.Command(CommandRowOf(OverlayCommand::Cancel)).outcome.action,
            OverlayAction::Leave);
}

// A double-click in place of the third press still places one step, numbered 3.
TEST_F(OverlayMarksTest, StepsAreNumberedInPlacingOrderAndRenumberedWhenOneGoes) {
  session_.KeyDown('N', 0);
  Click({150, 150});
  Click({200, 150});
  // A quick second click is a double-click: still one more step.
  session_.DoubleClick(0, {250, 150});
  session_.Release(kLeftButton, 0, {250, 150});
  EXPECT_EQ(Steps(), (std::vector<int>{1, 2, 3}));
  session_.KeyDown(kEscapeKey, 0);
  Click({150, 150});  // selects the first
  ASSERT_FALSE(session_.Scene().markHandles.empty());
  // Deleting step 1 renumbers the rest to 1 and 2, and the list shifts, so the first mark is now
  // the one at 200,150.
  session_.KeyDown(kDeleteKey, 0);
  EXPECT_EQ(Steps(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Marks()[0].points[0], (Point{200, 150}));
  session_.KeyDown(kZKey, kCtrlHeld);
  EXPECT_EQ(Steps(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Marks()[0].points[0], (Point{150, 150}));
  // Two undos remove the placing of steps 3 and 2, leaving one step; the redo puts step 2 back.
  session_.KeyDown(kZKey, kCtrlHeld);
  session_.KeyDown(kZKey, kCtrlHeld);
  session_.KeyDown(kYKey, kCtrlHeld);
  EXPECT_EQ(Steps(), (std::vector<int>{1, 2}));
}

// The drag starts one pixel below the line and still takes it, moving it by 10,20. The next drag
// starts on the moved end, at 260,170, so it takes that end's handle.
TEST_F(OverlayMarksTest, AMarkIsSelectedMovedRecolouredAndRewidenedEachOneStep) {
  session_.KeyDown('L', 0);
  Drag({150, 150}, {250, 150});
  session_.KeyDown(kEscapeKey, 0);
  Drag({200, 151}, {210, 171});  // on the line: moves it
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{160, 170}, {260, 170}}));
  Drag({260, 170}, {300, 200});  // its end's handle
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{160, 170}, {300, 200}}));
  session_.SetColour(kBlue);
  session_.Command(CommandRowOf(OverlayCommand::Width));
  EXPECT_EQ(Marks()[0].colour, kBlue);
  EXPECT_EQ(Marks()[0].width, 4);
  // An arrow key moves the selected mark by one pixel and is one more undo step.
  session_.KeyDown(kRightKey, 0);
  EXPECT_EQ(Marks()[0].points[0], (Point{161, 170}));
  // The four undos reverse the arrow, the width, the colour and the handle, in that order. The
  // fifth undo reverses the move.
  for (int i = 0; i < 4; ++i) session_.KeyDown(kZKey, kCtrlHeld);
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{160, 170}, {260, 170}}));
  EXPECT_EQ(Marks()[0].colour, kRed);
  session_.KeyDown(kZKey, kCtrlHeld);
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {250, 150}}));
  // The colour and width chosen stay for the next marks.
  session_.KeyDown('R', 0);
  Drag({300, 300}, {350, 350});
  EXPECT_EQ(Marks().back().colour, kBlue);
  EXPECT_EQ(Marks().back().width, 4);
}

// A selected box has eight handles: its four corners and its four edges.
TEST_F(OverlayMarksTest, ABoxMarksHandlesResizeItAsTheRectanglesDo) {
  session_.KeyDown('R', 0);
  Drag({150, 150}, {250, 250});
  session_.KeyDown(kEscapeKey, 0);
  Click({200, 200});  // inside the box: selects it
  ASSERT_EQ(session_.Scene().markHandles.size(), 8U);
  Drag({251, 251}, {301, 281});  // its bottom-right corner
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {300, 280}}));
  // Dragging an edge past the opposite one swaps the two edges rather than giving a negative
  // width. A single undo restores the whole resize.
  Drag({149, 200}, {320, 200});  // its left edge, past the right one
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{302, 150}, {319, 280}}));
  session_.KeyDown(kZKey, kCtrlHeld);
  EXPECT_EQ(Marks()[0].points, (std::vector<Point>{{150, 150}, {300, 280}}));
  // A click beside every mark lets the selected one go.
  Click({400, 350});
  EXPECT_TRUE(session_.Scene().markHandles.empty());
}

// The wheel changes the width only while a tool is chosen. One event of five notches leaves the
// width at 2, not five steps higher.
TEST_F(OverlayMarksTest, TheWheelStepsTheWidthOnlyWhileAToolIsChosen) {
  session_.Wheel(kWheelNotch);
  EXPECT_EQ(session_.Scene().marking.width, 0);
  session_.KeyDown('P', 0);
  session_.Wheel(kWheelNotch);
  EXPECT_EQ(session_.Scene().marking.width, 1);
  session_.Wheel(5 * kWheelNotch);
  EXPECT_EQ(session_.Scene().marking.width, 2);
  session_.Wheel(-kWheelNotch);
  EXPECT_EQ(session_.Scene().marking.width, 1);
}

// Wheel deltas add up, and each whole kWheelNotch (three parts of 40) is one step, with any
// remainder kept. For example, 160, 40 and 40 make two notches, giving width 2, and 40, 40, -40
// and 40 sum to 80, which is no step.
TEST(OverlayWheel, PartsOfANotchAddUpToWholeSteps) {
  // A touchpad or a precision wheel sends a notch in parts, here of 40.
  struct WheelCase {
    const char* what;
    std::vector<int> deltas;
    int width;
  };
  const WheelCase cases[] = {
      {"two parts change nothing", {40, 40}, 0},
      {"three parts make one notch", {40, 40, 40}, 1},
      {"the rest carries on to the next notch", {40, 40, 40, 40, 40, 40}, 2},
      {"a part back takes one forward away", {40, 40, -40, 40}, 0},
      {"a notch and a third, then two thirds", {160, 40, 40}, 2},
      {"parts towards the user step back", {2 * kWheelNotch, -40, -40, -40}, 1},
  };
  for (const WheelCase& c : cases) {
    OverlaySession session{EditorSetup()};
    session.Press(kLeftButton, 0, {200, 200});
    session.Release(kLeftButton, 0, {200, 200});
    session.KeyDown('P', 0);
    for (const int delta : c.deltas) session.Wheel(delta);
    EXPECT_EQ(session.Scene().marking.width, c.width) << c.what;
  }
}

// Wheel deltas turned while no tool is chosen are dropped. The 80 before the tool does not join
// the later 40, so width stays 0 until a further 80 completes one notch.
TEST(OverlayWheel, PartsTurnedWithNoToolCountForNothingLater) {
  OverlaySession session{EditorSetup()};
  session.Press(kLeftButton, 0, {200, 200});
  session.Release(kLeftButton, 0, {200, 200});
  session.Wheel(80);
  session.KeyDown('P', 0);
  session.Wheel(40);
  EXPECT_EQ(session.Scene().marking.width, 0);
  session.Wheel(80);
  EXPECT_EQ(session.Scene().marking.width, 1);
}

// While the text box is open, R is typing and does not pick a tool. A surrogate pair arriving in
// two Type calls forms one character, and Backspace removes all of it.
TEST_F(OverlayMarksTest, TheTextBoxTakesTypingAndEndsWithCtrlEnterOrAClickOutside) {
  session_.KeyDown('T', 0);
  Click({200, 200});
  ASSERT_TRUE(session_.Scene().textBox);
  // Letters are typing now, not tools.
  session_.KeyDown('R', 0);
  session_.Type(u"A");
  session_.Type(u"你好");
  session_.Type(u"\xD83D");
  session_.Type(u"\xDE00");
  session_.KeyDown(kBackKey, 0);
  EXPECT_EQ(session_.Scene().textBox->text, "A你好");
  EXPECT_EQ(session_.Scene().marking.tool, MarkKind::Text);
  EXPECT_TRUE(Marks().empty());
  // Ctrl+Enter commits the text as a mark measured from its UTF-8 bytes, 7 of them, and closes the
  // box.
  session_.KeyDown(kEnterKey, kCtrlHeld);
  EXPECT_FALSE(session_.Scene().textBox);
  ASSERT_EQ(Marks().size(), 1U);
  EXPECT_EQ(Marks()[0].text, "A你好");
  EXPECT_EQ(Marks()[0].points,
            (std::vector<Point>{{200, 200}, {234, 217}}));  // 7 bytes * 5, 18 high

  // A click with the text tool opens a new box. A click on that box keeps it open, and a click
  // elsewhere commits it without opening another.
  Click({300, 300});
  session_.Type(u"B");
  Click({301, 305});  // on the text: it goes on
  EXPECT_TRUE(session_.Scene().textBox);
  Click({500, 500});  // outside: it ends, and places nothing else
  EXPECT_FALSE(session_.Scene().textBox);
  EXPECT_EQ(Marks().size(), 2U);

  // Esc throws the open box away without a mark and keeps the text tool. An empty box committed
  // with Ctrl+Enter adds no mark.
  Click({400, 300});
  session_.Type(u"gone");
  EXPECT_EQ(session_.KeyDown(kEscapeKey, 0).outcome.action, OverlayAction::None);
  EXPECT_FALSE(session_.Scene().textBox);
  EXPECT_EQ(Marks().size(), 2U);
  EXPECT_EQ(session_.Scene().marking.tool, MarkKind::Text);
  Click({400, 300});
  session_.KeyDown(kEnterKey, kCtrlHeld);  // empty: no mark
  EXPECT_EQ(Marks().size(), 2U);
}

TEST_F(OverlayMarksTest, EveryWayOfTakingThePictureCarriesTheMarks) {
  session_.KeyDown('X', 0);
  Drag({120, 120}, {160, 160});
  session_.KeyDown(kEscapeKey, 0);
  const std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1U);
  EXPECT_EQ(marks[0].kind, MarkKind::Mosaic);
  // A handed-over outcome carries the chosen rectangle, an empty string, the marks and the use.
  // The session stays usable afterwards, so the same marks can be taken several ways in one test.
  const SessionOutcome copy{OverlayAction::HandOver, kFrame, "", marks, PictureUse::Copy};
  const SessionOutcome save{OverlayAction::HandOver, kFrame, "", marks, PictureUse::Save};
  EXPECT_EQ(session_.KeyDown(kEnterKey, 0).outcome, copy);
  EXPECT_EQ(session_.KeyDown(kCKey, kCtrlHeld).outcome, copy);
  EXPECT_EQ(session_.KeyDown(kSKey, kCtrlHeld).outcome, save);
  EXPECT_EQ(session_.Command(CommandRowOf(PictureUse::Copy)).outcome, copy);
  // A double-click asks a question instead of taking the picture. Cancel keeps the rectangle and
  // marks, and Yes gives the save outcome.
  EXPECT_EQ(session_.DoubleClick(0, {300, 300}).outcome,
            (SessionOutcome{OverlayAction::AskQuestion, kFrame, "", marks}));
  // Cancelling the question keeps the rectangle and its marks.
  session_.Answer(QuestionAnswer::Cancel);
  EXPECT_EQ(session_.Chosen(), kFrame);
  EXPECT_EQ(session_.Answer(QuestionAnswer::Yes).outcome, save);
  // The colour button asks the window to offer a colour choice; it does not change the colour
  // itself.
  EXPECT_EQ(session_.Command(CommandRowOf(OverlayCommand::Colour)).outcome.action,
            OverlayAction::ChooseColour);
}

}  // namespace
}  // namespace morrowlin
