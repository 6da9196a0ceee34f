// SPDX-License-Identifier: MIT
// The tools that draw marks (a tool for each kind of mark, chosen by the
// kind's key): the colours and widths offered, and how a tool turns a press,
// moves and a release (or typing) into a mark.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/marks/marks.h"
#include "core/colour.h"
#include "core/pixel_types.h"

namespace morrowlin {

// The swatches, left to right; the first is chosen when the overlay opens.
inline constexpr std::array<Colour, 8> kMarkColours = {{
    {0xFF, 0x00, 0x00},  // red
    {0xFF, 0x80, 0x00},  // orange
    {0xFF, 0xFF, 0x00},  // yellow
    {0x00, 0xC0, 0x00},  // green
    {0x00, 0x70, 0xFF},  // blue
    {0x80, 0x00, 0xFF},  // purple
    {0x00, 0x00, 0x00},  // black
    {0xFF, 0xFF, 0xFF},  // white
}};

// The three widths at 96 dpi, thinnest first; the thinnest is chosen when
// the overlay opens.
inline constexpr std::array<int, 3> kMarkWidths = {2, 4, 6};
// A mosaic's block side at 96 dpi.
inline constexpr int kMosaicBlock = 8;
// Closer than this (either way) a press and release draw no shape.
inline constexpr int kShortestShape = 2;

struct MarkStyle {
  Colour colour = kMarkColours[0];
  // One of kMarkWidths scaled for the monitor where the mark starts.
  int width = kMarkWidths[0];
  // That monitor's resolution.
  int dpi = kDefaultDpi;
};

// The size one line of text takes in letters `fontPixels` high.
using TextMeasure = std::function<PixelSize(const std::string& text, int fontPixels)>;

// A mark being drawn with any tool but a typed one.
class MarkDraft {
 public:
  MarkDraft(MarkKind kind, Point pressedAt, MarkStyle style);

  // Shift does what the kind's row says: it keeps a rectangle square and an
  // ellipse round, and turns a line to the nearest multiple of 45 degrees.
  void MoveTo(Point at, bool shift);
  // The mark as it would be kept now; nothing while it is too short.
  std::optional<Mark> Current() const;
  // The release: the mark to keep, or nothing.
  std::optional<Mark> Finish(Point at, bool shift);

 private:
  MarkKind kind_;
  MarkStyle style_;
  Point pressedAt_;
  Point end_;
  bool shift_ = false;
  // A pen's or a marker's path as the pointer went.
  std::vector<Point> path_;
};

// A path drawn by hand, its wobble evened out: each point between the ends
// becomes the mean of itself and its neighbours; the ends stay.
std::vector<Point> SmoothedPath(const std::vector<Point>& path);

// The text being typed where the text tool was clicked.
class TextBox {
 public:
  TextBox(Point at, MarkStyle style) : at_(at), style_(style) {}

  Point At() const { return at_; }
  const MarkStyle& Style() const { return style_; }
  void Restyle(const MarkStyle& style) { style_ = style; }
  // UTF-8.
  const std::string& Text() const { return text_; }

  // UTF-16 units as the window receives them: one typed character, or a
  // whole string from the input method. A character beyond the basic plane
  // may arrive as its two halves in two calls; it is kept whole. Control
  // characters and halves without their partner type nothing.
  void Type(std::u16string_view units);
  // Takes away the last character (a whole code point).
  void Backspace();
  // The mark the text leaves; nothing when it is empty.
  std::optional<Mark> Finish(const TextMeasure& measure) const;

 private:
  Point at_;
  MarkStyle style_;
  std::string text_;
  char16_t pendingHigh_ = 0;
};

// The text mark's box for `text` at `at` (its top-left), measured by
// `measure` or, without one, estimated.
Mark TextMark(Point at, const std::string& text, const MarkStyle& style,
              const TextMeasure& measure);

}  // namespace morrowlin
