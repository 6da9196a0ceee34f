// SPDX-License-Identifier: MIT
// Ctrl+T in the overlay pins the rectangle's frozen picture where it lay, and
// every region taken comes back with "," in a later overlay.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "capture/grab/capture_region.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"
#include "overlay_session_fixture.h"
#include "recording_pin_windows.h"

namespace morrowlin {
namespace {

using testing::RecordingPinWindows;

using testing::kEditor;

// Every overlay opened in these tests gets the same pin recorder, so pins made across several Open
// calls collect in one list.
class OverlayPinTest : public testing::OverlaySessionTest {
 protected:
  void Open() { OverlaySessionTest::Open(&pins_); }

  RecordingPinWindows pins_;
};

TEST_F(OverlayPinTest, CtrlTPinsTheFrozenPictureAtItsPlaceAndRemembersTheRegion) {
  Open();
  // This is taken before the live screen changes below, so a match shows the pin holds the picture
  // frozen when the overlay opened.
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  desktop_.SetPixel(250, 150, 0x123456);  // the live screen changes: the frozen one counts
  // A click inside kEditor picks that region, whose top-left and size are checked below.
  Click(Point{250, 150});
  Key(kTKey, kCtrlHeld);

  EXPECT_TRUE(view_->unloaded_);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].topLeft, (Point{200, 100}));
  EXPECT_EQ(pins_.opened[0].size, (PixelSize{300, 200}));
  EXPECT_EQ(pins_.opened[0].bitmapFile, frozen);
  EXPECT_FALSE(desktop_.ClipboardBitmap());
  EXPECT_EQ(state_.Selection.Left, 199 * 15);
  EXPECT_EQ(state_.Selection.History.NewestFirst(), (std::vector<PixelRect>{kEditor}));
}

TEST_F(OverlayPinTest, APinCarriesTheMarks) {
  Open();
  Click(Point{250, 150});
  Key('R');
  Drag(Point{250, 150}, Point{350, 230});
  // This is read after the mark is drawn. Below, a pixel away from the mark must match it, and the
  // mark's own pixel must be red.
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  Key(kTKey, kCtrlHeld);

  ASSERT_EQ(pins_.opened.size(), 1u);
  const std::vector<std::uint8_t>& pinned = pins_.opened[0].bitmapFile;
  ASSERT_EQ(pinned.size(), frozen.size());
  // Bitmap point 100, 50 is desktop point 300, 150: the region starts at 200, 100, and the drag
  // runs from 250, 150 to 350, 230.
  EXPECT_EQ(testing::BitmapPixel(pinned, 100, 50), (Colour{0xFF, 0, 0}));  // the mark's top edge
  EXPECT_EQ(testing::BitmapPixel(pinned, 10, 10), testing::BitmapPixel(frozen, 10, 10));
}

TEST_F(OverlayPinTest, TheToolbarsPinButtonPinsAsCtrlTDoes) {
  Open();
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  Click(Point{250, 150});
  // This sends the command of the toolbar row for PictureUse::Pin straight to the session instead
  // of pressing a key.
  Input([](OverlaySession& s) { return s.Command(CommandRowOf(PictureUse::Pin)); });

  EXPECT_TRUE(view_->unloaded_);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].topLeft, (Point{200, 100}));
  EXPECT_EQ(pins_.opened[0].bitmapFile, frozen);
}

TEST_F(OverlayPinTest, CtrlLAsksForALongCaptureOfTheRegionAndLeavesTheScreenToIt) {
  Open();
  Click(Point{250, 150});
  Key('R');
  Drag(Point{250, 150}, Point{350, 230});  // a mark, which a long capture leaves out
  Key(kLKey, kCtrlHeld);

  EXPECT_TRUE(view_->unloaded_);
  // The request carries the chosen region, and the mark drawn earlier does not stop it.
  EXPECT_EQ(overlay_->LongCaptureAsked(), std::optional<PixelRect>{kEditor});
  EXPECT_TRUE(pins_.opened.empty());
  EXPECT_FALSE(desktop_.ClipboardBitmap());
  EXPECT_EQ(state_.Selection.History.NewestFirst(), (std::vector<PixelRect>{kEditor}));
}

TEST_F(OverlayPinTest, CommaStepsBackThroughTheRegionsTakenAndEnterCopiesTheOneShown) {
  Open();
  Click(Point{250, 150});
  Key(kTKey, kCtrlHeld);  // pinned: the oldest
  Open();
  Key(kAKey, kCtrlHeld);  // the whole monitor, copied: the newest
  Key(kEnterKey);
  const PixelRect monitor = desktop_.Monitors().front().bounds;
  // The history lists regions newest first, so the Ctrl+A monitor comes before the pinned editor
  // region.
  EXPECT_EQ(state_.Selection.History.NewestFirst(), (std::vector<PixelRect>{monitor, kEditor}));

  Open();
  // The first comma shows the newest region, the monitor, as a selection. The second steps back to
  // kEditor.
  Key(kCommaKey);
  ASSERT_TRUE(overlay_->Session()->Scene().selection);
  Key(kCommaKey);
  Key(kEnterKey);
  EXPECT_TRUE(view_->unloaded_);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  // Enter copies the region shown after two steps back, so the clipboard holds the editor's
  // picture, not the monitor's.
  EXPECT_EQ(*desktop_.ClipboardBitmap(), Expected(kEditor));
  // Taken again, it is the newest once more.
  EXPECT_EQ(state_.Selection.History.NewestFirst(),
            (std::vector<PixelRect>{kEditor, monitor, kEditor}));
}

}  // namespace
}  // namespace morrowlin
