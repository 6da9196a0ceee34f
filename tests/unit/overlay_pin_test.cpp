// SPDX-License-Identifier: MIT
// Ctrl+T in the overlay pins the rectangle's frozen picture where it lay, and
// every region taken comes back with "," in a later overlay.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "capture/capture_region.h"
#include "capture/overlay_keys.h"
#include "core/input_state.h"
#include "recording_overlay_view.h"
#include "recording_pin_windows.h"
#include "shell/overlay_presenter.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::RecordingPinWindows;
using testing::RecordingView;

constexpr PixelRect kEditor{200, 100, 300, 200};

class OverlayPinTest : public testing::SimDesktopTest {
 protected:
  OverlayPinTest() {
    desktop_.PaintTestPattern();
    state_.ConfigFile = ConfigFile();
    WindowRecord editor;
    editor.handle = 0x4242;
    editor.bounds = kEditor;
    desktop_.SetWindows({editor});
  }

  // Opens a new overlay, as each press of the hotkey does.
  void Open() {
    view_ = std::make_unique<RecordingView>(desktop_.CreateWindowWithDefaultProcedure());
    overlay_ = std::make_unique<OverlayPresenter>(state_, desktop_, *view_, &pins_);
    overlay_->Load();
  }
  void Input(const CaptureOverlay::SessionInput& input) { overlay_->Edit(input); }
  void Click(Point at) {
    Input([&](OverlaySession& s) { return s.Press(kLeftButton, 0, at); });
    Input([&](OverlaySession& s) { return s.Release(kLeftButton, 0, at); });
  }
  void Key(int key, int modifiers = 0) {
    Input([&](OverlaySession& s) { return s.KeyDown(key, modifiers); });
  }
  std::vector<std::uint8_t> Expected(PixelRect region) {
    return *GrabScreenBitmap(desktop_, region.x, region.y, region.w, region.h);
  }

  ProgramState state_;
  RecordingPinWindows pins_;
  std::unique_ptr<RecordingView> view_;
  std::unique_ptr<OverlayPresenter> overlay_;
};

TEST_F(OverlayPinTest, CtrlTPinsTheFrozenPictureAtItsPlaceAndRemembersTheRegion) {
  Open();
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  desktop_.SetPixel(250, 150, 0x123456);  // the live screen changes: the frozen one counts
  Click(Point{250, 150});
  Key(kTKey, kCtrlHeld);

  EXPECT_TRUE(view_->unloaded_);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].topLeft, (Point{200, 100}));
  EXPECT_EQ(pins_.opened[0].size, (PixelSize{300, 200}));
  EXPECT_EQ(pins_.opened[0].bitmapFile, frozen);
  EXPECT_FALSE(desktop_.ClipboardBitmap());
  EXPECT_EQ(state_.SelLeft, 199 * 15);
  EXPECT_EQ(state_.History.NewestFirst(), (std::vector<PixelRect>{kEditor}));
}

TEST_F(OverlayPinTest, TheToolbarsPinButtonPinsAsCtrlTDoes) {
  Open();
  const std::vector<std::uint8_t> frozen = Expected(kEditor);
  Click(Point{250, 150});
  Input([](OverlaySession& s) { return s.Command(ToolbarCommand::Pin); });

  EXPECT_TRUE(view_->unloaded_);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].topLeft, (Point{200, 100}));
  EXPECT_EQ(pins_.opened[0].bitmapFile, frozen);
}

TEST_F(OverlayPinTest, CommaStepsBackThroughTheRegionsTakenAndEnterCopiesTheOneShown) {
  Open();
  Click(Point{250, 150});
  Key(kTKey, kCtrlHeld);  // pinned: the oldest
  Open();
  Key(kAKey, kCtrlHeld);  // the whole monitor, copied: the newest
  Key(kEnterKey);
  const PixelRect monitor = desktop_.Monitors().front().bounds;
  EXPECT_EQ(state_.History.NewestFirst(), (std::vector<PixelRect>{monitor, kEditor}));

  Open();
  Key(kCommaKey);
  ASSERT_TRUE(overlay_->Session()->Scene().selection);
  Key(kCommaKey);
  Key(kEnterKey);
  EXPECT_TRUE(view_->unloaded_);
  ASSERT_TRUE(desktop_.ClipboardBitmap());
  EXPECT_EQ(*desktop_.ClipboardBitmap(), Expected(kEditor));
  // Taken again, it is the newest once more.
  EXPECT_EQ(state_.History.NewestFirst(), (std::vector<PixelRect>{kEditor, monitor, kEditor}));
}

}  // namespace
}  // namespace morrowlin
