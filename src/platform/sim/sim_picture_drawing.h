// SPDX-License-Identifier: MIT
// Pictures drawn off the screen on the simulated desktop: drawn plainly by
// SimDrawing, its calls kept for tests, and a fault switch for a picture
// that cannot be made.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pixel_types.h"
#include "platform/picture_drawing.h"

namespace morrowlin::sim {

class SimPictureDrawing : public virtual PictureDrawing {
 public:
  void FailPictures(bool fail) { fail_ = fail; }
  // Every call of every picture drawn so far, in order.
  const std::vector<std::string>& PictureCalls() const { return calls_; }

  std::optional<std::vector<std::uint8_t>> DrawPicture(
      PixelSize size, const std::function<void(Drawing&)>& draw) override;
  PixelSize MeasureMarkText(const std::string& text, int fontPixels) override;

 private:
  bool fail_ = false;
  std::vector<std::string> calls_;
};

}  // namespace morrowlin::sim
