// SPDX-License-Identifier: MIT
// The drawing role on the simulated desktop: every call recorded as a line
// of text, and drawn plainly (no smoothing of edges) into a canvas of
// pixels that tests can read. Letters are solid boxes: a wide character a
// square as high as the font, any other half as wide; the interface's font
// is kInterfaceFontPixels high.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/pixel_types.h"
#include "platform/drawing.h"

namespace morrowlin {

class SimDrawing : public Drawing {
 public:
  SimDrawing(int width, int height, Colour background);

  const std::vector<std::string>& Calls() const { return calls_; }
  Colour PixelAt(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

  static constexpr int kInterfaceFontPixels = 12;

  // The size the canvas gives a line of text: what TextMeasure answers.
  static PixelSize MeasureText(const std::string& text, int fontPixels);

  void SetClip(const std::optional<PixelRect>& clip) override;
  void FillRect(const PixelRect& rect, Colour colour, int alpha) override;
  void OutlineRect(const PixelRect& rect, Colour colour, int width) override;
  void OutlineEllipse(const PixelRect& rect, Colour colour, int width) override;
  void Polyline(const std::vector<Point>& points, Colour colour, int width, int alpha) override;
  void Highlight(const std::vector<Point>& points, Colour colour, int width, int alpha) override;
  void Arrow(Point from, Point to, Colour colour, int width) override;
  void Text(Point topLeft, const std::string& text, int fontPixels, Colour colour) override;
  void NumberedCircle(Point centre, int radius, int number, Colour colour) override;
  void Blit(const PixelView& view, const PixelRect& source, Point to) override;
  void BlitEnlarged(const PixelView& view, const PixelRect& source, const PixelRect& to) override;
  void InterfaceText(const PixelRect& box, const std::string& text, Colour colour) override;

 private:
  // Whether a pixel is drawn: the canvas and the clip hold it.
  bool Drawable(int x, int y) const;
  void Blend(int x, int y, Colour colour, int alpha);
  void Multiply(int x, int y, Colour colour, int alpha);
  // Covers, once each, the pixels of `bounds` that `covered` says.
  template <typename Covered>
  void Cover(const PixelRect& bounds, Colour colour, int alpha, Covered covered);
  void DrawText(Point topLeft, const std::string& text, int fontPixels, Colour colour);

  int width_;
  int height_;
  std::vector<Colour> pixels_;
  std::optional<PixelRect> clip_;
  std::vector<std::string> calls_;
};

}  // namespace morrowlin
