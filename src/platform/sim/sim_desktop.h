// SPDX-License-Identifier: MIT
// A simulated desktop for the tests: an honest stand-in for Windows, not a
// mock. The screen is a pixel buffer, hotkeys live in a system-wide table
// that refuses a combination already held, INI and bitmap files are real
// files in a folder of the test's, device contexts and bitmaps are counted
// while alive. Fault switches make the failure paths reachable. Each role is
// simulated in a class of its own; this brings them together.
#pragma once

#include <filesystem>
#include <utility>

#include "platform/desktop.h"
#include "platform/sim/sim_clipboard.h"
#include "platform/sim/sim_diagnostics.h"
#include "platform/sim/sim_dialogs.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_image_decoder.h"
#include "platform/sim/sim_image_encoder.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_picture_drawing.h"
#include "platform/sim/sim_recording_system.h"
#include "platform/sim/sim_screen.h"
#include "platform/sim/sim_scrolling.h"
#include "platform/sim/sim_tray.h"
#include "platform/sim/sim_windowing.h"

namespace morrowlin::sim {

class SimDesktop : public Desktop,
                   public SimScreen,
                   public SimWindowing,
                   public SimTray,
                   public SimFiles,
                   public SimClipboard,
                   public SimDialogs,
                   public SimDiagnostics,
                   public SimKeyboard,
                   public SimImageEncoder,
                   public SimImageDecoder,
                   public SimPictureDrawing,
                   public SimRecordingSystem,
                   public SimScrolling {
 public:
  explicit SimDesktop(std::filesystem::path root, int screenWidth = 640, int screenHeight = 480)
      : SimScreen(screenWidth, screenHeight),
        SimFiles(std::move(root)),
        SimScrolling(static_cast<SimScreen&>(*this)) {}
  SimDesktop(const SimDesktop&) = delete;
  SimDesktop& operator=(const SimDesktop&) = delete;
};

}  // namespace morrowlin::sim
