// SPDX-License-Identifier: MIT
// The drawing role: what the overlay and the output picture are drawn with,
// at the level of intent. Coordinates are the target's own pixels (the
// window's client area, or the output picture with its top-left at 0, 0).
// On Windows the role draws anti-aliased; the simulator draws plainly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/colour.h"
#include "core/pixel_types.h"

namespace morrowlin {

// Pixels held elsewhere: rows top-down, `area.w` pixels of four bytes each
// (blue, green, red, unused), the screen's own format. `area` places them in
// desktop coordinates.
struct PixelView {
  PixelRect area;
  const std::uint8_t* bits = nullptr;
};

// The colour of the pixel at `point` (desktop coordinates) of `view`; the
// point must lie in view.area.
inline Colour PixelAt(const PixelView& view, Point point) {
  const std::size_t index =
      (static_cast<std::size_t>(point.y - view.area.y) * static_cast<std::size_t>(view.area.w) +
       static_cast<std::size_t>(point.x - view.area.x)) *
      4;
  return Colour{view.bits[index + 2], view.bits[index + 1], view.bits[index]};
}

inline constexpr int kOpaque = 255;

class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  virtual ~Drawing() = default;

  // Nothing is drawn outside `clip` until the clip changes; nothing clips
  // at all with std::nullopt.
  virtual void SetClip(const std::optional<PixelRect>& clip) = 0;

  // `alpha` in 255ths: kOpaque covers, less lets what lies below through.
  virtual void FillRect(const PixelRect& rect, Colour colour, int alpha) = 0;
  // A line `width` pixels thick running just inside `rect`'s edges.
  virtual void OutlineRect(const PixelRect& rect, Colour colour, int width) = 0;
  // The ellipse inscribed in `rect`, its line `width` pixels thick inside it.
  virtual void OutlineEllipse(const PixelRect& rect, Colour colour, int width) = 0;
  // Through `points` in order, `width` pixels thick, with round ends and
  // joins; one point draws a dot. Each pixel is covered once, so a line
  // that is not opaque is as light where it crosses itself.
  virtual void Polyline(const std::vector<Point>& points, Colour colour, int width, int alpha) = 0;
  // A marker's stroke, shaped as Polyline's: the picture under it is
  // multiplied by `colour` at `alpha` strength, so that dark writing stays
  // dark and readable through it and light paper takes the colour. Each
  // pixel is covered once.
  virtual void Highlight(const std::vector<Point>& points, Colour colour, int width, int alpha) = 0;
  // A line from `from` to `to` with a filled head whose tip is at `to`,
  // sized for the line's width.
  virtual void Arrow(Point from, Point to, Colour colour, int width) = 0;
  // One line of UTF-8 text, its top-left at `topLeft`, letters
  // `fontPixels` high.
  virtual void Text(Point topLeft, const std::string& text, int fontPixels, Colour colour) = 0;
  // A filled circle with `number` centred in it in white.
  virtual void NumberedCircle(Point centre, int radius, int number, Colour colour) = 0;
  // The part `source` (desktop coordinates, within view.area) of `view`,
  // its top-left at `to`.
  virtual void Blit(const PixelView& view, const PixelRect& source, Point to) = 0;
  // The part `source` (desktop coordinates, within view.area) of `view`
  // enlarged into `to`, whose sides are whole multiples of the source's:
  // each pixel a square of one colour, as the magnifier shows them.
  virtual void BlitEnlarged(const PixelView& view, const PixelRect& source,
                            const PixelRect& to) = 0;
  // One line of UTF-8 text in the interface's own font (the overlay's size
  // label and magnifier), centred in `box`, over what lies there.
  virtual void InterfaceText(const PixelRect& box, const std::string& text, Colour colour) = 0;
};

}  // namespace morrowlin
