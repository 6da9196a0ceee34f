// SPDX-License-Identifier: MIT
// The overlay driven as its real window drives it (input in desktop pixels to
// the editing session), on the simulated desktop with one window, an editor,
// at a known place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/input_state.h"
#include "recording_overlay_view.h"
#include "screen_bitmap.h"
#include "shell/overlay_presenter.h"
#include "sim_fixture.h"

namespace morrowlin::testing {

inline constexpr PixelRect kEditor{200, 100, 300, 200};

// The input the real window sends for each gesture, in desktop pixels.

// Presses at one point, drags to another and releases.
inline void DragOn(OverlayPresenter& overlay, Point from, Point to) {
  const Point halfway{(from.x + to.x) / 2, (from.y + to.y) / 2};
  overlay.Edit([&](OverlaySession& s) { return s.Press(kLeftButton, 0, from); });
  overlay.Edit([&](OverlaySession& s) { return s.Move(kLeftButton, 0, halfway); });
  overlay.Edit([&](OverlaySession& s) { return s.Move(kLeftButton, 0, to); });
  overlay.Edit([&](OverlaySession& s) { return s.Release(kLeftButton, 0, to); });
}

// The second press of a double-click raises the double-click, not a press.
inline void DoubleClickOn(OverlayPresenter& overlay, Point at) {
  overlay.Edit([&](OverlaySession& s) { return s.Press(kLeftButton, 0, at); });
  overlay.Edit([&](OverlaySession& s) { return s.Release(kLeftButton, 0, at); });
  overlay.Edit([&](OverlaySession& s) { return s.DoubleClick(0, at); });
  overlay.Edit([&](OverlaySession& s) { return s.Release(kLeftButton, 0, at); });
}

inline void RightClickOn(OverlayPresenter& overlay, Point at) {
  overlay.Edit([&](OverlaySession& s) { return s.Press(kRightButton, 0, at); });
  overlay.Edit([&](OverlaySession& s) { return s.Release(kRightButton, 0, at); });
}

inline void KeyOn(OverlayPresenter& overlay, int key, int modifiers = 0) {
  overlay.Edit([&](OverlaySession& s) { return s.KeyDown(key, modifiers); });
}

// The colour at x, y (from the top) of a 24-bit bitmap file as the
// program writes it: rows bottom-up, each padded to four bytes.
inline Colour BitmapPixel(const std::vector<std::uint8_t>& file, int x, int y) {
  const auto read32 = [&file](std::size_t at) {
    return static_cast<int>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  const int width = read32(18);
  const int height = read32(22);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  const std::size_t at =
      54 + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
  return Colour{file[at + 2], file[at + 1], file[at]};
}

class OverlaySessionTest : public SimDesktopTest {
 protected:
  OverlaySessionTest() {
    desktop_.PaintTestPattern();
    state_.Folders.ConfigFile = ConfigFile();
    WindowRecord editor;
    editor.handle = 0x4242;
    editor.bounds = kEditor;
    desktop_.SetWindows({editor});
  }

  // Opens a new overlay, as each press of the hotkey does.
  void Open(PinWindows* pins = nullptr, RecordingWindows* recorder = nullptr) {
    view_ = std::make_unique<RecordingView>(desktop_.CreateWindowWithDefaultProcedure());
    overlay_ = std::make_unique<OverlayPresenter>(state_, desktop_, *view_, pins, &open_, nullptr,
                                                  recorder);
    overlay_->Load();
  }
  void Input(const CaptureOverlay::SessionInput& input) { overlay_->Edit(input); }
  void Click(Point at) {
    Input([&](OverlaySession& s) { return s.Press(kLeftButton, 0, at); });
    Input([&](OverlaySession& s) { return s.Release(kLeftButton, 0, at); });
  }
  void Drag(Point from, Point to) { DragOn(*overlay_, from, to); }
  void DoubleClick(Point at) { DoubleClickOn(*overlay_, at); }
  void RightClick(Point at) { RightClickOn(*overlay_, at); }
  void Key(int key, int modifiers = 0) { KeyOn(*overlay_, key, modifiers); }
  // The rectangle shown, as the user sees it chosen.
  std::optional<PixelRect> Chosen() const { return overlay_->Session()->Chosen(); }
  std::vector<std::uint8_t> Expected(PixelRect region) {
    return *GrabScreenBitmap(desktop_, region.x, region.y, region.w, region.h);
  }

  ProgramState state_;
  // What the main window would be told of the open overlay.
  OpenOverlay open_;
  std::unique_ptr<RecordingView> view_;
  std::unique_ptr<OverlayPresenter> overlay_;
};

}  // namespace morrowlin::testing
