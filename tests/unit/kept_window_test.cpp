// SPDX-License-Identifier: MIT
#include "capture/overlay/kept_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace morrowlin {
namespace {

using Step = KeptWindowStep;
using State = KeptWindowState;

// Monitors in desktop pixels. kLeft spans x -200 to 0 and y -20 to 130, so beside kPrimary the
// virtual screen covers x -200 to 320 and y -20 to 240.
const MonitorInfo kPrimary{PixelRect{0, 0, 320, 240}, kDefaultDpi, true};
const MonitorInfo kLeft{PixelRect{-200, -20, 200, 150}, kDefaultDpi, false};
const MonitorInfo kRight{PixelRect{320, 0, 320, 240}, kDefaultDpi, false};
// The same rectangle as kPrimary at another DPI, so only the scaling differs from it.
const MonitorInfo kPrimaryAt144{PixelRect{0, 0, 320, 240}, 144, true};

// What happens to the simulated desktop, or what the program does, in turn.
enum class Event { Prepare, Open, Close, SystemSaysChanged, PlugRight, UnplugRight, ScaleTo150 };

// One step of a case: the event applied, the step the window must return, and the state it must be
// in afterwards.
struct Turn {
  Event event;
  Step expected;
  State after;
};

struct Case {
  std::string name;
  std::vector<Turn> turns;
};

class KeptWindowTest : public testing::SimDesktopTest {
 protected:
  // Window events return the window's answer. Desktop events only replace the monitor list and
  // return Nothing without calling the window, so it sees them only through the layout a later
  // Prepare or Open passes it.
  Step Apply(Event event) {
    switch (event) {
      case Event::Prepare:
        return window_.Prepare(DisplayLayout::Of(desktop_));
      case Event::Open:
        return window_.Open(DisplayLayout::Of(desktop_));
      case Event::Close:
        return window_.Close();
      case Event::SystemSaysChanged:
        return window_.LayoutChanged();
      case Event::PlugRight:
        desktop_.SetMonitors({kPrimary, kRight});
        break;
      case Event::UnplugRight:
        desktop_.SetMonitors({kPrimary});
        break;
      case Event::ScaleTo150:
        desktop_.SetMonitors({kPrimaryAt144});
        break;
    }
    return Step::Nothing;
  }

  // Replaced by a fresh window at the start of each table case.
  KeptOverlayWindow window_;
};

// Across the cases, Open makes a window when none exists, reuses it when the layout still matches,
// and remakes it otherwise. Close parks a shown window. LayoutChanged withdraws an idle window at
// once, but while it is shown the withdrawal waits for Close.
TEST_F(KeptWindowTest, OpeningsClosingsAndLayoutChangesGiveTheirSteps) {
  const std::vector<Case> cases = {
      {"made at the first opening, kept after",
       {{Event::Open, Step::Make, State::Shown},
        {Event::Close, Step::Park, State::Idle},
        {Event::Open, Step::Reuse, State::Shown},
        {Event::Close, Step::Park, State::Idle},
        {Event::Close, Step::Nothing, State::Idle}}},
      {"made at start-up, reused at the first opening",
       {{Event::Prepare, Step::Make, State::Idle},
        {Event::Prepare, Step::Nothing, State::Idle},
        {Event::Open, Step::Reuse, State::Shown},
        {Event::Open, Step::Nothing, State::Shown}}},
      {"a monitor plugged in between openings, unnoticed by the system's message",
       {{Event::Open, Step::Make, State::Shown},
        {Event::Close, Step::Park, State::Idle},
        {Event::PlugRight, Step::Nothing, State::Idle},
        {Event::Open, Step::Remake, State::Shown},
        {Event::Close, Step::Park, State::Idle},
        {Event::UnplugRight, Step::Nothing, State::Idle},
        {Event::Open, Step::Remake, State::Shown}}},
      {"only the scaling changed",
       {{Event::Prepare, Step::Make, State::Idle},
        {Event::ScaleTo150, Step::Nothing, State::Idle},
        {Event::Open, Step::Remake, State::Shown}}},
      {"the system's message while idle hides the window at once",
       {{Event::Prepare, Step::Make, State::Idle},
        {Event::PlugRight, Step::Nothing, State::Idle},
        {Event::SystemSaysChanged, Step::Withdraw, State::NeedsRemake},
        {Event::SystemSaysChanged, Step::Nothing, State::NeedsRemake},
        {Event::Close, Step::Nothing, State::NeedsRemake},
        {Event::Open, Step::Remake, State::Shown}}},
      {"the message alone, the monitors back as they were, still remakes",
       {{Event::Prepare, Step::Make, State::Idle},
        {Event::SystemSaysChanged, Step::Withdraw, State::NeedsRemake},
        {Event::Open, Step::Remake, State::Shown}}},
      {"a change while shown waits for the overlay to close",
       {{Event::Open, Step::Make, State::Shown},
        {Event::PlugRight, Step::Nothing, State::Shown},
        {Event::SystemSaysChanged, Step::Nothing, State::Shown},
        {Event::Close, Step::Withdraw, State::NeedsRemake},
        {Event::Open, Step::Remake, State::Shown},
        {Event::Close, Step::Park, State::Idle}}},
      {"nothing to hide before any window",
       {{Event::SystemSaysChanged, Step::Nothing, State::Absent},
        {Event::Close, Step::Nothing, State::Absent},
        {Event::Open, Step::Make, State::Shown}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window and a one-monitor desktop for each case, so no case inherits state or layout
    // from the one before.
    window_ = KeptOverlayWindow{};
    desktop_.SetMonitors({kPrimary});
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
      SCOPED_TRACE("turn " + std::to_string(i));
      // Both the returned step and the resulting state are checked after every turn, including
      // desktop events, whose step is Nothing.
      EXPECT_EQ(Apply(c.turns[i].event), c.turns[i].expected);
      EXPECT_EQ(window_.State(), c.turns[i].after);
    }
  }
}

TEST_F(KeptWindowTest, AWindowLostOnTheWayIsMadeAgain) {
  EXPECT_EQ(window_.Open(DisplayLayout::Of(desktop_)), Step::Make);
  // Lost forgets a shown window. Afterwards Close has nothing to do and Open must make a new
  // window.
  window_.Lost();
  EXPECT_EQ(window_.State(), State::Absent);
  EXPECT_EQ(window_.Close(), Step::Nothing);
  EXPECT_EQ(window_.Open(DisplayLayout::Of(desktop_)), Step::Make);
  // A change seen while shown is not carried over to the next window.
  EXPECT_EQ(window_.LayoutChanged(), Step::Nothing);
  window_.Lost();
  // After a loss, Prepare makes the window again while it stays hidden, so the next Open only
  // reuses it.
  EXPECT_EQ(window_.Prepare(DisplayLayout::Of(desktop_)), Step::Make);
  EXPECT_EQ(window_.Open(DisplayLayout::Of(desktop_)), Step::Reuse);
  EXPECT_EQ(window_.Close(), Step::Park);
}

TEST_F(KeptWindowTest, OnlyTheOpenOverlayIsSeenOnTopFocusedOrHoldsAPicture) {
  // The value-initialised presence is expected for every state other than Shown.
  const KeptWindowPresence hidden{};
  for (const State idle : {State::Absent, State::Idle, State::NeedsRemake}) {
    EXPECT_EQ(KeptOverlayWindow::PresenceIn(idle), hidden);
  }
  const KeptWindowPresence shown{true, true, true, true};
  EXPECT_EQ(KeptOverlayWindow::PresenceIn(State::Shown), shown);

  // And each step leaves the window as its state says.
  window_.Prepare(DisplayLayout::Of(desktop_));
  // Prepare leaves the window hidden, and LayoutChanged while it is shown does not hide it.
  EXPECT_EQ(window_.Presence(), hidden);
  window_.Open(DisplayLayout::Of(desktop_));
  EXPECT_EQ(window_.Presence(), shown);
  window_.LayoutChanged();
  EXPECT_EQ(window_.Presence(), shown);
  window_.Close();
  EXPECT_EQ(window_.Presence(), hidden);
}

// Half-open overlap test. Rectangles that only share an edge do not touch: with {0,0,320,240} and
// {320,0,320,240}, the check 320 < 320 fails. A rectangle of zero width or height touches nothing.
bool Touches(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// This covers each layout, including ones whose virtual screen starts at negative coordinates. The
// parked rectangle must have zero size and sit where even a screen-sized window from its corner
// overlaps neither the virtual screen nor any monitor.
TEST_F(KeptWindowTest, TheParkedWindowIsNothingBesideEveryMonitor) {
  const std::vector<std::vector<MonitorInfo>> layouts = {
      {kPrimary},
      {kPrimary, kLeft},
      {kPrimary, kRight},
      {kPrimary, kLeft, kRight},
  };
  for (const std::vector<MonitorInfo>& monitors : layouts) {
    desktop_.SetMonitors(monitors);
    const PixelRect screen = desktop_.VirtualScreen();
    SCOPED_TRACE(std::to_string(screen.x) + "," + std::to_string(screen.y) + " " +
                 std::to_string(screen.w) + "x" + std::to_string(screen.h));
    window_ = KeptOverlayWindow{};
    window_.Prepare(DisplayLayout::Of(desktop_));
    const PixelRect parked = window_.ParkingPlace();
    EXPECT_EQ(parked.w, 0);
    EXPECT_EQ(parked.h, 0);
    // Even shown by mistake at the size of the screen it would touch none.
    const PixelRect grown{parked.x, parked.y, screen.w, screen.h};
    EXPECT_FALSE(Touches(grown, screen));
    for (const MonitorInfo& m : monitors) EXPECT_FALSE(Touches(grown, m.bounds));
  }
}

// Layout equality ignores monitor order but not bounds or DPI. kPrimary with kLeft gives the union
// {-200, -20, 520, 260}: 320 - (-200) = 520 wide and 240 - (-20) = 260 tall.
TEST(DisplayLayoutTest, TheSameMonitorsListedInAnotherOrderAreTheSameLayout) {
  EXPECT_EQ(DisplayLayout({kPrimary, kLeft, kRight}), DisplayLayout({kRight, kPrimary, kLeft}));
  EXPECT_NE(DisplayLayout({kPrimary, kLeft}), DisplayLayout({kPrimary, kRight}));
  EXPECT_NE(DisplayLayout({kPrimary}), DisplayLayout({kPrimaryAt144}));
  EXPECT_EQ(DisplayLayout({kPrimary, kLeft}).VirtualScreen(), (PixelRect{-200, -20, 520, 260}));
}

}  // namespace
}  // namespace morrowlin
