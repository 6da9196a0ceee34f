// SPDX-License-Identifier: MIT
// A direct capture on the simulated desktop: the capture folder "cap" beside
// the program, and a remembered region of 300 x 150 twips at 150, 75
// (pixels 11, 6, 18 x 8).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "sim_fixture.h"

namespace morrowlin::testing {

class DirectCaptureTest : public SimDesktopTest {
 protected:
  DirectCaptureTest() {
    desktop_.PaintTestPattern();
    state_.Folders.CaptureDir = desktop_.AppDir() + "\\cap";
    std::filesystem::create_directory(AppPath("cap"));
    state_.Selection.Left = 150;
    state_.Selection.Top = 75;
    state_.Selection.Width = 300;
    state_.Selection.Height = 150;
  }
  // The file the first capture of the simulated clock's second wrote.
  std::vector<std::uint8_t> Written(const std::string& extension) const {
    return ReadBytes(AppPath("cap/2008-04-12 15-10-58" + extension));
  }
  ProgramState state_;
};

}  // namespace morrowlin::testing
