// SPDX-License-Identifier: MIT
#include "platform/sim/sim_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/arrow_head.h"
#include "core/geometry.h"
#include "core/plain_letters.h"
#include "core/utf8.h"

namespace morrowlin {

namespace {

// Call-log text for a rectangle: position, then size; {3,4,10,5} gives "3,4 10x5".
std::string Describe(const PixelRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

std::string Describe(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Eight bytes fit '#', six hex digits and the terminator; {255,0,16} gives "#FF0010".
std::string Describe(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
  return text;
}

// Which side of the edge from `a` to `b` the point lies on.
double EdgeSide(double px, double py, double ax, double ay, double bx, double by) {
  // This is the cross product of the edge with the point. Its sign flips as the point crosses the
  // edge, and it is zero on the line through a and b.
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

// Negative sizes clamp to zero and leave an empty buffer. The buffer is sized from the clamped
// members, not the arguments.
SimDrawing::SimDrawing(int width, int height, Colour background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

// There is no bounds check, so callers must pass a point inside the screen. Pixels are stored row
// by row, at y * width + x.
Colour SimDrawing::PixelAt(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

PixelSize SimDrawing::MeasureText(const std::string& text, int fontPixels) {
  return PlainTextSize(text, fontPixels);
}

// A pixel must lie both on the screen and inside the clip, if one is set. The clip test compares
// offsets from clip_->x rather than adding x and w.
bool SimDrawing::Drawable(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  if (!clip_) return true;
  return x >= clip_->x && x - clip_->x < clip_->w && y >= clip_->y && y - clip_->y < clip_->h;
}

// Channels are mixed in proportion to alpha, clamped to 0..kOpaque, and rounded to the nearest
// value. At kOpaque the new colour replaces the pixel, and at 0 the pixel is unchanged. Pixels
// outside Drawable are skipped.
void SimDrawing::Blend(int x, int y, Colour colour, int alpha) {
  if (!Drawable(x, y)) return;
  Colour& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x)];
  const int a = std::clamp(alpha, 0, kOpaque);
  const auto mix = [a](int over, int under) {
    return static_cast<std::uint8_t>((over * a + under * (kOpaque - a) + kOpaque / 2) / kOpaque);
  };
  p = Colour{mix(colour.red, p.red), mix(colour.green, p.green), mix(colour.blue, p.blue)};
}

// Each channel is multiplied by the one beneath, scaled back to 0..255 with rounding: 255 on 128
// gives (32640+127)/255 = 128, and 128 on 128 gives 64. The product is then blended at alpha, so
// the colour darkens what is there rather than covering it.
void SimDrawing::Multiply(int x, int y, Colour colour, int alpha) {
  if (!Drawable(x, y)) return;
  const Colour under = PixelAt(x, y);
  const auto times = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
  Blend(x, y,
        Colour{times(colour.red, under.red), times(colour.green, under.green),
               times(colour.blue, under.blue)},
        alpha);
}

// Bounds are cut to the screen first, so the predicate only sees real pixels. The clip is applied
// afterwards, in Blend.
template <typename Covered>
void SimDrawing::Cover(const PixelRect& bounds, Colour colour, int alpha, Covered covered) {
  const int left = std::max(bounds.x, 0);
  const int top = std::max(bounds.y, 0);
  const int right = std::min(bounds.x + bounds.w, width_);
  const int bottom = std::min(bounds.y + bounds.h, height_);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (covered(x, y)) Blend(x, y, colour, alpha);
    }
  }
}

void SimDrawing::SetClip(const std::optional<PixelRect>& clip) {
  calls_.push_back(clip ? "SetClip " + Describe(*clip) : "SetClip none");
  clip_ = clip;
}

// Each shape is logged before any pixel changes, so tests can check both the call sequence and the
// result.
void SimDrawing::FillRect(const PixelRect& rect, Colour colour, int alpha) {
  calls_.push_back("FillRect " + Describe(rect) + " " + Describe(colour) + " " +
                   std::to_string(alpha));
  Cover(rect, colour, alpha, [](int, int) { return true; });
}

void SimDrawing::OutlineRect(const PixelRect& r, Colour colour, int width) {
  calls_.push_back("OutlineRect " + Describe(r) + " " + Describe(colour) + " " +
                   std::to_string(width));
  // A pixel counts when it lies within width of any edge; for r {0,0,10,10} and width 2 that means
  // x < 2, x >= 8, y < 2 or y >= 8.
  Cover(r, colour, kOpaque, [&r, width](int x, int y) {
    return x < r.x + width || x >= r.x + r.w - width || y < r.y + width || y >= r.y + r.h - width;
  });
}

void SimDrawing::OutlineEllipse(const PixelRect& r, Colour colour, int width) {
  calls_.push_back("OutlineEllipse " + Describe(r) + " " + Describe(colour) + " " +
                   std::to_string(width));
  const double cx = r.x + r.w / 2.0;
  const double cy = r.y + r.h / 2.0;
  const double a = r.w / 2.0;
  const double b = r.h / 2.0;
  // A non-positive radius makes the inner ellipse empty, so a width reaching half the box fills
  // the whole ellipse.
  const auto inside = [cx, cy](double x, double y, double ra, double rb) {
    if (ra <= 0 || rb <= 0) return false;
    const double dx = (x - cx) / ra;
    const double dy = (y - cy) / rb;
    return dx * dx + dy * dy <= 1.0;
  };
  Cover(r, colour, kOpaque, [&](int x, int y) {
    // Pixels are tested at their centres, half a pixel in from their top-left corner.
    const double px = x + 0.5;
    const double py = y + 0.5;
    return inside(px, py, a, b) && !inside(px, py, a - width, b - width);
  });
}

void SimDrawing::Polyline(const std::vector<Point>& points, Colour colour, int width, int alpha) {
  std::string call = "Polyline";
  for (const Point& p : points) call += " " + Describe(p);
  calls_.push_back(call + " " + Describe(colour) + " " + std::to_string(width) + " " +
                   std::to_string(alpha));
  if (points.empty()) return;
  // A width below 1 is treated as 1. The scan area grows by width / 2 + 1, so the edges of a thick
  // stroke around the end points are still reached.
  const double reach = std::max(width, 1) / 2.0;
  Cover(Inflated(BoundsOfPoints(points), width / 2 + 1), colour, alpha,
        [&](int x, int y) { return NearPolyline(points, x, y, reach); });
}

void SimDrawing::Highlight(const std::vector<Point>& points, Colour colour, int width, int alpha) {
  std::string call = "Highlight";
  for (const Point& p : points) call += " " + Describe(p);
  calls_.push_back(call + " " + Describe(colour) + " " + std::to_string(width) + " " +
                   std::to_string(alpha));
  // An empty point list is still logged but draws nothing.
  if (points.empty()) return;
  const double reach = std::max(width, 1) / 2.0;
  const PixelRect bounds = Inflated(BoundsOfPoints(points), width / 2 + 1);
  // This repeats Cover's scan but calls Multiply, so the stroke tints the picture like a marker.
  for (int y = std::max(bounds.y, 0); y < std::min(bounds.y + bounds.h, height_); ++y) {
    for (int x = std::max(bounds.x, 0); x < std::min(bounds.x + bounds.w, width_); ++x) {
      if (NearPolyline(points, x, y, reach)) Multiply(x, y, colour, alpha);
    }
  }
}

void SimDrawing::Arrow(Point from, Point to, Colour colour, int width) {
  calls_.push_back("Arrow " + Describe(from) + " " + Describe(to) + " " + Describe(colour) + " " +
                   std::to_string(width));
  const auto arrow = ShapeArrow(PlanePointOf(from), PlanePointOf(to), width);
  // When ShapeArrow gives no shape, only the call is logged.
  if (!arrow) return;
  const PlanePoint& a = arrow->corners[0];
  const PlanePoint& b = arrow->corners[1];
  // The shaft stops at the base of the head, rounded to whole pixels; the triangle fills the rest
  // up to `to`.
  const std::vector<Point> shaft{from, Point{static_cast<int>(std::lround(arrow->base.x)),
                                             static_cast<int>(std::lround(arrow->base.y))}};
  const double reach = std::max(width, 1) / 2.0;
  // The margin makes room for the head's corners, which can spread wider than the line itself.
  const int margin = ArrowHeadLength(width) + width;
  Cover(Inflated(BoundsOfPoints({from, to}), margin), colour, kOpaque, [&](int x, int y) {
    if (NearPolyline(shaft, x, y, reach)) return true;
    const double s1 = EdgeSide(x, y, to.x, to.y, a.x, a.y);
    const double s2 = EdgeSide(x, y, a.x, a.y, b.x, b.y);
    const double s3 = EdgeSide(x, y, b.x, b.y, to.x, to.y);
    // A point is inside the head when all three edge signs agree, whichever way the corners wind.
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  });
}

void SimDrawing::DrawText(Point topLeft, const std::string& text, int fontPixels, Colour colour) {
  int x = topLeft.x;
  // Text that CodePoints rejects yields no value, so nothing is drawn. Each non-space letter
  // becomes a solid block advance - 1 wide and fontPixels tall.
  for (const char32_t c : CodePoints(text).value_or(std::u32string{})) {
    const int advance = PlainLetterWidth(c, fontPixels);
    // One pixel between letters, so that they can be counted.
    if (c != U' ')
      Cover(PixelRect{x, topLeft.y, advance - 1, fontPixels}, colour, kOpaque,
            [](int, int) { return true; });
    x += advance;
  }
}

void SimDrawing::Text(Point topLeft, const std::string& text, int fontPixels, Colour colour) {
  calls_.push_back("Text " + Describe(topLeft) + " " + text + " " + std::to_string(fontPixels) +
                   " " + Describe(colour));
  // Only Text logs a call; DrawText does not, so NumberedCircle and InterfaceText each appear once
  // in the log.
  DrawText(topLeft, text, fontPixels, colour);
}

void SimDrawing::NumberedCircle(Point centre, int radius, int number, Colour colour) {
  calls_.push_back("NumberedCircle " + Describe(centre) + " " + std::to_string(radius) + " " +
                   std::to_string(number) + " " + Describe(colour));
  const double reach = radius;
  // The disc's box is 2 * radius + 1 square, centred on the given point.
  Cover(PixelRect{centre.x - radius, centre.y - radius, 2 * radius + 1, 2 * radius + 1}, colour,
        kOpaque, [&](int x, int y) {
          const double dx = x - centre.x;
          const double dy = y - centre.y;
          return dx * dx + dy * dy <= reach * reach;
        });
  const std::string digits = std::to_string(number);
  // The digits are drawn in white, at a size that follows the radius but is never below 2, centred
  // by their measured size.
  const int font = std::max(radius, 2);
  const PixelSize size = MeasureText(digits, font);
  DrawText(Point{centre.x - size.width / 2, centre.y - size.height / 2}, digits, font,
           Colour{0xFF, 0xFF, 0xFF});
}

void SimDrawing::Blit(const PixelView& view, const PixelRect& source, Point to) {
  calls_.push_back("Blit " + Describe(source) + " to " + Describe(to));
  // Only the part of source that lies inside view.area is copied, each pixel opaque and shifted so
  // source's corner lands on `to`. Blend drops whatever falls off the screen or outside the clip.
  if (view.bits == nullptr) return;
  const PixelRect& a = view.area;
  for (int y = std::max(source.y, a.y); y < std::min(source.y + source.h, a.y + a.h); ++y) {
    for (int x = std::max(source.x, a.x); x < std::min(source.x + source.w, a.x + a.w); ++x) {
      Blend(to.x + x - source.x, to.y + y - source.y, morrowlin::PixelAt(view, Point{x, y}),
            kOpaque);
    }
  }
}

void SimDrawing::BlitEnlarged(const PixelView& view, const PixelRect& source, const PixelRect& to) {
  calls_.push_back("BlitEnlarged " + Describe(source) + " to " + Describe(to));
  if (view.bits == nullptr || source.w <= 0 || source.h <= 0) return;
  // The scale is a whole number per axis: a source 4 wide into 10 gives scale 2, so 8 columns are
  // drawn and 2 are left untouched. A target smaller than the source gives scale 0 and draws
  // nothing.
  const int scaleX = to.w / source.w;
  const int scaleY = to.h / source.h;
  for (int y = 0; y < source.h * scaleY; ++y) {
    for (int x = 0; x < source.w * scaleX; ++x) {
      const Point from{source.x + x / scaleX, source.y + y / scaleY};
      if (!Holds(view.area, from)) continue;
      Blend(to.x + x, to.y + y, morrowlin::PixelAt(view, from), kOpaque);
    }
  }
}

void SimDrawing::InterfaceText(const PixelRect& box, const std::string& text, Colour colour) {
  calls_.push_back("InterfaceText " + Describe(box) + " " + text + " " + Describe(colour));
  // The text is centred in the box, with an odd leftover pixel going to the right or bottom. Text
  // larger than the box starts above or left of it.
  const PixelSize size = MeasureText(text, kInterfaceFontPixels);
  DrawText(Point{box.x + (box.w - size.width) / 2, box.y + (box.h - size.height) / 2}, text,
           kInterfaceFontPixels, colour);
}

}  // namespace morrowlin
