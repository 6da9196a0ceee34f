// SPDX-License-Identifier: MIT
// The real selection overlay window.
#pragma once

#include <memory>

#include "core/program_state.h"
#include "platform/win32/win32_desktop.h"
#include "shell/open_overlay.h"
#include "shell/pin_windows.h"
#include "shell/recording_windows.h"
#include "shell/text_windows.h"

namespace morrowlin::win32 {

// The overlay's window, made once and kept hidden between openings
// by the rules of capture/overlay/kept_window.h; destroyed with the object.
class OverlayWindow {
 public:
  explicit OverlayWindow(Win32Desktop& desktop);
  OverlayWindow(const OverlayWindow&) = delete;
  OverlayWindow& operator=(const OverlayWindow&) = delete;
  ~OverlayWindow();

  // Makes the window at start-up, so that the first opening finds it.
  void Prepare();
  // Shows the overlay over the whole screen and returns when it has closed.
  // What Ctrl+T pins is shown through `pins`, what 文字识别 reads through
  // `texts`, what 录制 hands over is recorded through `recorder`; a long
  // capture asked for with 长截图 runs once the overlay has gone.
  void Run(ProgramState& state, OpenOverlay& open, PinWindows& pins, TextWindows& texts,
           RecordingWindows& recorder);

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace morrowlin::win32
