// SPDX-License-Identifier: MIT
#include "capture/overlay/overlay_renderer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "capture/marks/mark_renderer.h"
#include "capture/overlay/overlay_repaint.h"
#include "core/geometry.h"
#include "core/selection_box.h"

namespace morrowlin {

namespace {

constexpr Colour kEnlargedBackground{0, 0, 0};

// Every rectangle handed to it is in desktop coordinates and is moved so that the desktop point
// `origin_` lands on the target's top-left. For example, with origin (100, 50), a desktop
// rectangle at (130, 60) is drawn at (30, 10).
class Target {
 public:
  Target(Drawing& drawing, Point origin) : drawing_(drawing), origin_(origin) {}

  PixelRect Shifted(const PixelRect& r) const {
    return PixelRect{r.x - origin_.x, r.y - origin_.y, r.w, r.h};
  }
  Point Shifted(Point p) const { return Point{p.x - origin_.x, p.y - origin_.y}; }

  void Fill(const PixelRect& desktop, Colour colour) {
    drawing_.FillRect(Shifted(desktop), colour, kOpaque);
  }
  void Frame(const PixelRect& desktop, Colour colour) {
    drawing_.OutlineRect(Shifted(desktop), colour, 1);
  }
  // The white fill goes first and the one-pixel frame is drawn over its outer pixels; the other
  // order would paint the fill over the edge.
  void Handle(const PixelRect& square, Colour edge) {
    Fill(square, kHandleFill);
    Frame(square, edge);
  }
  void Text(const PixelRect& desktop, const std::string& text) {
    drawing_.InterfaceText(Shifted(desktop), text, kPanelText);
  }
  Drawing& drawing() { return drawing_; }
  Point origin() const { return origin_; }

 private:
  Drawing& drawing_;
  Point origin_;
};

// Draws only where the selection and `painted` overlap, so nothing is drawn without a selection or
// outside the area being repainted. Marks also need the frozen pixels.
void DrawMarksAndTextBox(Target& target, const OverlayScene& scene, const PixelView& frozen,
                         const PixelRect& painted) {
  if (!scene.selection) return;
  const auto clip = Intersection(*scene.selection, painted);
  if (!clip) return;
  Drawing& drawing = target.drawing();
  if (frozen.bits) DrawMarks(drawing, scene.marks, frozen, *clip, target.origin());
  if (scene.textBox) {
    // Clipped as the text mark it becomes will be.
    const TextBoxScene& box = *scene.textBox;
    // The clip is given in target coordinates, so it is shifted like everything else.
    drawing.SetClip(target.Shifted(*clip));
    drawing.Text(target.Shifted(box.at), box.text, box.fontPixels, box.colour);
    drawing.FillRect(target.Shifted(TextCaret(box)), box.colour, kOpaque);
    // The clip is cleared before the frame is drawn, because the frame lies a few pixels outside
    // the text and would otherwise be cut off at the selection's edge.
    drawing.SetClip(std::nullopt);
    target.Frame(TextFrame(box), kTextFrameColour);
  }
}

void DrawMagnifier(Target& target, const MagnifierScene& magnifier, const PixelView& frozen) {
  const MagnifierLayout& layout = magnifier.layout;
  target.Fill(layout.bounds, kPanelBackground);
  target.Fill(layout.enlarged, kEnlargedBackground);
  // Only the part of the source on the picture: beyond it stays black.
  const auto shown = frozen.bits ? Intersection(layout.source, frozen.area) : std::nullopt;
  if (shown) {
    // Integer scale; the max keeps a zero-width source from dividing by zero. For example, a
    // source 11 pixels wide in an enlarged square 121 wide gives a scale of 11. A shown part
    // starting 2 pixels right of the source's left is then placed 22 pixels right of the enlarged
    // square's left.
    const int scale = layout.enlarged.w / std::max(layout.source.w, 1);
    const PixelRect to{layout.enlarged.x + (shown->x - layout.source.x) * scale,
                       layout.enlarged.y + (shown->y - layout.source.y) * scale, shown->w * scale,
                       shown->h * scale};
    target.drawing().BlitEnlarged(frozen, *shown, target.Shifted(to));
  }
  // Drawn after the enlarged pixels so that the centre frame lies on top of them.
  target.Frame(layout.centre, kSelectionColour);
  target.Frame(layout.bounds, kPanelText);
  target.Text(layout.coordinatesLine, magnifier.coordinates);
  target.Text(layout.colourLine, magnifier.colour);
}

}  // namespace

void DrawOverlayScene(Drawing& drawing, const OverlayScene& scene, const PixelView& frozen,
                      const PixelRect& painted, Point origin) {
  // Later drawing covers earlier drawing: marks first, then handles and outlines, then the label,
  // with the magnifier last over everything.
  Target target(drawing, origin);
  DrawMarksAndTextBox(target, scene, frozen, painted);
  for (const PixelRect& square : scene.markHandles) target.Handle(square, kSelectionColour);
  if (scene.candidate) target.Frame(OutlineOf(scene.candidate->picture), kSelectionColour);
  if (scene.selection) target.Frame(OutlineOf(*scene.selection), kSelectionColour);
  if (scene.handles) {
    for (const PixelRect& square : *scene.handles) target.Handle(square, kSelectionColour);
  }
  if (scene.label) {
    target.Fill(scene.label->bounds, kPanelBackground);
    target.Text(scene.label->bounds, scene.label->text);
  }
  if (scene.magnifier) DrawMagnifier(target, *scene.magnifier, frozen);
}

}  // namespace morrowlin
