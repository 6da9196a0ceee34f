// SPDX-License-Identifier: MIT
// The overlay's window as a test sees it: what it was told to show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/overlay/overlay.h"

namespace morrowlin::testing {

class RecordingView : public OverlayView {
 public:
  // Every label text is this size in the label's font.
  static constexpr PixelSize kLabelSize{60, 16};

  explicit RecordingView(WindowHandle window) : window_(window) {}
  WindowHandle Window() override { return window_; }
  void SetBounds(const PixelRect& bounds) override { bounds_ = bounds; }
  void ShowPicture(const FrozenScreen* frozen) override { picture_ = frozen; }
  PixelSize MeasureLabel(const std::string&) override { return kLabelSize; }
  void Unload() override { unloaded_ = true; }
  std::optional<Colour> ChooseColour(Colour current) override {
    coloursOffered_.push_back(current);
    return colourChosen_;
  }

  WindowHandle window_;
  PixelRect bounds_;
  const FrozenScreen* picture_ = nullptr;
  bool unloaded_ = false;
  // What the palette answers, and the colour checked each time it was shown.
  std::optional<Colour> colourChosen_;
  std::vector<Colour> coloursOffered_;
};

}  // namespace morrowlin::testing
