// SPDX-License-Identifier: MIT
// The regions of this run for "," and ".": the history itself, a walk
// through it at both ends, and the overlay showing what the walk reaches.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "capture/overlay/overlay_session.h"
#include "core/input_state.h"
#include "core/region_history.h"
#include "core/virtual_keys.h"

namespace morrowlin {
namespace {

constexpr PixelRect kStored{5, 5, 50, 50};  // config.ini's at start
constexpr PixelRect kFirst{100, 100, 200, 150};
constexpr PixelRect kSecond{300, 200, 80, 60};

TEST(RegionHistory, KeepsTheRegionsNewestFirstWithTheStoredOneOldest) {
  // The stored region starts as the oldest entry, and each Add puts a region in front.
  RegionHistory history(kStored);
  history.Add(kFirst);
  history.Add(kSecond);
  // Only a repeat of the newest region is checked here, and it adds nothing.
  history.Add(kSecond);                // the same again is no new step
  history.Add(PixelRect{1, 1, 0, 9});  // no picture
  EXPECT_EQ(history.NewestFirst(), (std::vector<PixelRect>{kSecond, kFirst, kStored}));
  // An empty stored region, or none at all, leaves the history empty.
  EXPECT_TRUE(RegionHistory(PixelRect{0, 0, 0, 0}).NewestFirst().empty());
  EXPECT_TRUE(RegionHistory().NewestFirst().empty());
}

TEST(RegionHistory, HoldsThirtyRegionsAndDropsTheOldest) {
  RegionHistory history(kStored);
  // The stored region and 31 more make 32, so the two oldest, the stored region and x = 1, are
  // dropped, leaving 2 to 31.
  for (int i = 1; i <= 31; ++i) history.Add(PixelRect{i, 0, 10, 10});
  ASSERT_EQ(history.NewestFirst().size(), kMaxHistoryRegions);
  EXPECT_EQ(history.NewestFirst().front(), (PixelRect{31, 0, 10, 10}));
  EXPECT_EQ(history.NewestFirst().back(), (PixelRect{2, 0, 10, 10}));
}

TEST(HistoryCursor, StepsBackAndForwardAndStaysAtEitherEnd) {
  // The cursor starts before the newest entry: Back moves toward older regions and Forward toward
  // newer ones.
  HistoryCursor cursor({kSecond, kFirst, kStored});
  EXPECT_EQ(cursor.Forward(), std::nullopt);  // before any step there is nothing newer
  EXPECT_EQ(cursor.Back(), kSecond);
  // Forward at the newest returns nothing but keeps the position, so the next Back gives kFirst,
  // not kSecond again.
  EXPECT_EQ(cursor.Forward(), std::nullopt);  // the newest is the end
  EXPECT_EQ(cursor.Back(), kFirst);
  EXPECT_EQ(cursor.Back(), kStored);
  EXPECT_EQ(cursor.Back(), std::nullopt);  // the oldest is the other end
  // At the oldest, the failed Back left the cursor on kStored, so Forward returns the entry after
  // it.
  EXPECT_EQ(cursor.Forward(), kFirst);
  EXPECT_EQ(cursor.Forward(), kSecond);

  HistoryCursor empty;
  EXPECT_EQ(empty.Back(), std::nullopt);
  EXPECT_EQ(empty.Forward(), std::nullopt);
}

constexpr PixelRect kScreen{0, 0, 1000, 800};

// One 1000 by 800 monitor, and WindowCandidates built from an empty window list, so there are no
// window candidates.
OverlaySession SessionWith(std::vector<PixelRect> history) {
  OverlaySetup setup;
  setup.screen = kScreen;
  setup.monitors = {MonitorInfo{kScreen, 96, true}};
  setup.candidates = WindowCandidates({}, setup.monitors, kScreen, 0);
  setup.pointer = {900, 700};
  setup.history = std::move(history);
  return OverlaySession(std::move(setup));
}

TEST(OverlayHistoryKeys, CommaTwiceBringsBackTheFirstRegionWhichEnterCopies) {
  OverlaySession session = SessionWith({kSecond, kFirst});
  session.KeyDown(kCommaKey, 0);
  // The first comma shows the newest region as the selection, with its toolbar.
  EXPECT_EQ(session.Chosen(), kSecond);
  EXPECT_EQ(session.Scene().selection, kSecond);
  EXPECT_TRUE(session.Scene().toolbar);
  // A history step keeps the overlay open, so the action is None.
  EXPECT_EQ(session.KeyDown(kCommaKey, 0).outcome.action, OverlayAction::None);
  EXPECT_EQ(session.Chosen(), kFirst);
  EXPECT_EQ(session.KeyDown(kEnterKey, 0).outcome,
            (SessionOutcome{OverlayAction::HandOver, kFirst, "", {}, PictureUse::Copy}));
}

TEST(OverlayHistoryKeys, TheRegionShownIsAdjustedLikeADrawnOne) {
  OverlaySession session = SessionWith({kFirst});
  session.KeyDown(kCommaKey, 0);
  // Ctrl+Right widens the region by one pixel (200 to 201), and plain Left moves it one pixel left
  // (100 to 99).
  session.KeyDown(kRightKey, kCtrlHeld);  // grows the right side
  session.KeyDown(kLeftKey, 0);           // moves it
  EXPECT_EQ(session.Chosen(), (PixelRect{99, 100, 201, 150}));
  EXPECT_EQ(session.KeyDown(kSKey, kCtrlHeld).outcome,
            (SessionOutcome{
                OverlayAction::HandOver, PixelRect{99, 100, 201, 150}, "", {}, PictureUse::Save}));
}

TEST(OverlayHistoryKeys, PeriodStepsForwardAndNeitherKeyPassesTheEnds) {
  OverlaySession session = SessionWith({kSecond, kFirst});
  session.KeyDown(kPeriodKey, 0);
  // Period before any comma chooses nothing, as there is nothing newer than a fresh choice.
  EXPECT_EQ(session.Chosen(), std::nullopt);  // nothing newer than choosing afresh
  session.KeyDown(kCommaKey, 0);
  session.KeyDown(kCommaKey, 0);
  session.KeyDown(kCommaKey, 0);
  EXPECT_EQ(session.Chosen(), kFirst);  // the oldest stays
  session.KeyDown(kPeriodKey, 0);
  EXPECT_EQ(session.Chosen(), kSecond);
  const OverlayReaction atNewest = session.KeyDown(kPeriodKey, 0);
  EXPECT_EQ(session.Chosen(), kSecond);
  // A period at the newest region changes nothing, so nothing is reported as changed.
  EXPECT_EQ(atNewest.changed, 0U);
}

TEST(OverlayHistoryKeys, ARegionOffTheScreenNowIsClippedOrSkipped) {
  const PixelRect partly{900, 700, 300, 300};
  const PixelRect gone{-500, 0, 100, 100};
  OverlaySession session = SessionWith({partly, gone, kFirst});
  session.KeyDown(kCommaKey, 0);
  // The first region is cut to the screen: 900 to 1000 and 700 to 800 give 100 by 100.
  EXPECT_EQ(session.Chosen(), (PixelRect{900, 700, 100, 100}));
  // The region entirely off the screen is skipped, so this comma lands on kFirst.
  session.KeyDown(kCommaKey, 0);
  EXPECT_EQ(session.Chosen(), kFirst);
}

TEST(OverlayPinKey, CtrlTPinsTheRectangleShownAndNothingElse) {
  OverlaySession session = SessionWith({kFirst});
  // With nothing shown, Ctrl+T does nothing.
  EXPECT_EQ(session.KeyDown(kTKey, kCtrlHeld).outcome.action, OverlayAction::None);
  session.KeyDown(kCommaKey, 0);
  // T without Ctrl does nothing.
  EXPECT_EQ(session.KeyDown(kTKey, 0).outcome.action, OverlayAction::None);
  EXPECT_EQ(session.KeyDown(kTKey, kCtrlHeld).outcome,
            (SessionOutcome{OverlayAction::HandOver, kFirst, "", {}, PictureUse::Pin}));
}

TEST(OverlayHistoryKeys, DoNothingDuringADragOrWithCtrl) {
  OverlaySession session = SessionWith({kFirst});
  session.Press(kLeftButton, 0, {10, 10});
  session.Move(kLeftButton, 0, {60, 60});
  // A comma while the button is held is ignored, so the drawn rectangle stands after release.
  session.KeyDown(kCommaKey, 0);
  session.Release(kLeftButton, 0, {60, 60});
  EXPECT_EQ(session.Chosen(), (PixelRect{11, 11, 48, 48}));
  // A comma with Ctrl held is ignored as well.
  session.KeyDown(kCommaKey, kCtrlHeld);
  EXPECT_EQ(session.Chosen(), (PixelRect{11, 11, 48, 48}));
  // Only a plain comma after the drag replaces the drawn rectangle with the history's region.
  session.KeyDown(kCommaKey, 0);
  EXPECT_EQ(session.Chosen(), kFirst);
}

}  // namespace
}  // namespace morrowlin
