// SPDX-License-Identifier: MIT
// The pins' windows as a test sees them: what was opened where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "shell/pin_windows.h"

namespace morrowlin::testing {

class RecordingPinWindows : public PinWindows {
 public:
  struct Opened {
    PixelSize size;
    Point topLeft;
    std::vector<std::uint8_t> bitmapFile;
  };
  bool Open(Picture picture, Point topLeft) override {
    opened.push_back({picture.size, topLeft, std::move(picture.bitmapFile)});
    ++open;
    return true;
  }
  std::size_t Count() const override { return open; }
  void CloseAll() override { open = 0; }

  std::vector<Opened> opened;
  std::size_t open = 0;
};

}  // namespace morrowlin::testing
