// SPDX-License-Identifier: MIT
// The overlay as the program runs it: its logic (capture/overlay.h), with
// what the user is told about it and the selection it stores in config.ini.
#pragma once

#include <optional>
#include <string>

#include "capture/overlay/overlay.h"
#include "core/program_state.h"
#include "platform/roles.h"
#include "platform/tray.h"
#include "shell/open_overlay.h"
#include "shell/pin_windows.h"
#include "shell/recording_windows.h"
#include "shell/text_windows.h"

namespace morrowlin {

// The overlay's roles, and the tray for the balloons it takes away or shows.
using OverlayPresenterRoles = Roles<Screen, Windowing, Tray, Dialogs, Files, Clipboard,
                                    ImageEncoder, PictureDrawing, Diagnostics>;

class OverlayPresenter {
 public:
  // `pins` shows what Ctrl+T pins; without it nothing is pinned. `open`,
  // the main window's, knows this overlay while the presenter lives.
  // `texts` reads what 文字识别 hands over; `recorder` records the region
  // 录制 hands over.
  OverlayPresenter(ProgramState& state, OverlayPresenterRoles roles, OverlayView& view,
                   PinWindows* pins = nullptr, OpenOverlay* open = nullptr,
                   TextWindows* texts = nullptr, RecordingWindows* recorder = nullptr);
  OverlayPresenter(const OverlayPresenter&) = delete;
  OverlayPresenter& operator=(const OverlayPresenter&) = delete;
  ~OverlayPresenter();

  // Takes away the program's balloon, then loads the overlay.
  void Load(WindowListing listing = WindowListing::Now);
  // Input to the editing surface; what it came to told: a failure over the
  // overlay, a chosen selection stored at once (and, when it cannot be, told
  // once per run).
  void Edit(const CaptureOverlay::SessionInput& input) { Tell(overlay_.Edit(input)); }

  void Close() { overlay_.Close(); }

  const OverlaySession* Session() const { return overlay_.Session(); }
  // The rectangle of a long capture the user asked for (长截图), which the
  // program starts once the overlay has left the screen.
  const std::optional<PixelRect>& LongCaptureAsked() const { return longAsked_; }
  bool Unloaded() const { return overlay_.Unloaded(); }

 private:
  void Tell(const OverlayOutcome& outcome);
  // What becomes of a picture handed over, by its use; and the use of each.
  OverlayOutcome Use(const OverlayOutcome& handed);
  OverlayOutcome Pin(const OverlayOutcome& handed);
  OverlayOutcome StartLong(const OverlayOutcome& handed);
  OverlayOutcome QuickSave(const OverlayOutcome& handed);
  OverlayOutcome ReadText(const OverlayOutcome& handed);
  OverlayOutcome Record(const OverlayOutcome& handed);

  ProgramState& state_;
  OverlayPresenterRoles roles_;
  OverlayView& view_;
  PinWindows* pins_;
  OpenOverlay* open_;
  TextWindows* texts_;
  RecordingWindows* recorder_;
  CaptureOverlay overlay_;
  std::optional<PixelRect> longAsked_;
  // The title of the window the user worked in as the overlay opened, for a
  // name pattern's {title}.
  std::string activeTitle_;
};

}  // namespace morrowlin
