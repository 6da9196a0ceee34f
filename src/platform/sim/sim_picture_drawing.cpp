// SPDX-License-Identifier: MIT
#include "platform/sim/sim_picture_drawing.h"

#include "platform/sim/sim_drawing.h"

namespace morrowlin::sim {

std::optional<std::vector<std::uint8_t>> SimPictureDrawing::DrawPicture(
    PixelSize size, const std::function<void(Drawing&)>& draw) {
  // Nothing is drawn and `draw` is never called when the fault switch is on or either side is zero
  // or negative.
  if (fail_ || size.width <= 0 || size.height <= 0) return std::nullopt;
  SimDrawing canvas(size.width, size.height, Colour{0, 0, 0});
  draw(canvas);
  // Appended after each picture, so PictureCalls keeps the calls of all pictures in order.
  calls_.insert(calls_.end(), canvas.Calls().begin(), canvas.Calls().end());
  std::vector<std::uint8_t> rows;
  // Four bytes per pixel: blue, green, red and then zero, row by row from the top. For example, a
  // 3 by 2 picture gives 24 bytes.
  rows.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const Colour c = canvas.PixelAt(x, y);
      rows.insert(rows.end(), {c.blue, c.green, c.red, 0});
    }
  }
  return rows;
}

PixelSize SimPictureDrawing::MeasureMarkText(const std::string& text, int fontPixels) {
  return SimDrawing::MeasureText(text, fontPixels);
}

}  // namespace morrowlin::sim
