// SPDX-License-Identifier: MIT
// Pictures drawn off the screen: the picture a capture becomes once marks
// are drawn over it, and the size a mark's text takes in the font it is
// drawn with.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pixel_types.h"
#include "platform/drawing.h"

namespace morrowlin {

class PictureDrawing {
 public:
  PictureDrawing() = default;
  PictureDrawing(const PictureDrawing&) = delete;
  PictureDrawing& operator=(const PictureDrawing&) = delete;
  virtual ~PictureDrawing() = default;

  // A picture `size` pixels large, black until `draw` draws on it, as rows
  // top-down of four bytes a pixel (blue, green, red, unused): the screen's
  // own format. Nothing when no picture of that size can be made.
  virtual std::optional<std::vector<std::uint8_t>> DrawPicture(
      PixelSize size, const std::function<void(Drawing&)>& draw) = 0;
  // The size Drawing::Text gives `text` with letters `fontPixels` high.
  virtual PixelSize MeasureMarkText(const std::string& text, int fontPixels) = 0;
};

}  // namespace morrowlin
