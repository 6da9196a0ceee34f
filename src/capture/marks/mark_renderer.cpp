// SPDX-License-Identifier: MIT
#include "capture/marks/mark_renderer.h"

#include "capture/marks/mosaic.h"
#include "core/geometry.h"

namespace morrowlin {

namespace {

// Beyond a mark's bounds: the smoothed edges its drawing may add.
constexpr int kCullMargin = 4;

// Turns a desktop point into the target's coordinates by taking away `origin`. For example, with
// origin (100, 50), the point (130, 70) lands at (30, 20).
Point Shifted(Point p, Point origin) { return Point{p.x - origin.x, p.y - origin.y}; }

// Only the rectangle's position moves; its width and height stay as they are.
PixelRect Shifted(const PixelRect& r, Point origin) {
  return PixelRect{r.x - origin.x, r.y - origin.y, r.w, r.h};
}

std::vector<Point> Shifted(const std::vector<Point>& points, Point origin) {
  std::vector<Point> shifted;
  shifted.reserve(points.size());
  for (const Point& p : points) shifted.push_back(Shifted(p, origin));
  return shifted;
}

// Nothing is drawn for a mark without points, which is what lets the Text and Step cases read
// points[0] unchecked. Box kinds draw the box that BoxOf spans, and a line draws as a two-point
// polyline, the same way as a pen's path.
void DrawMark(Drawing& drawing, const Mark& mark, const PixelView& frozen, Point origin) {
  if (mark.points.empty()) return;
  switch (mark.kind) {
    case MarkKind::Rectangle:
      drawing.OutlineRect(Shifted(BoxOf(mark), origin), mark.colour, mark.width);
      break;
    case MarkKind::Ellipse:
      drawing.OutlineEllipse(Shifted(BoxOf(mark), origin), mark.colour, mark.width);
      break;
    case MarkKind::Arrow:
      // An arrow needs both its ends, so one with a single point is skipped.
      if (mark.points.size() >= 2) {
        drawing.Arrow(Shifted(mark.points[0], origin), Shifted(mark.points[1], origin), mark.colour,
                      mark.width);
      }
      break;
    case MarkKind::Line:
    case MarkKind::Pen:
      drawing.Polyline(Shifted(mark.points, origin), mark.colour, mark.width, kOpaque);
      break;
    case MarkKind::Marker:
      // The marker's stroke is four times the mark's width and drawn at half strength, so a width
      // of 2 gives an 8-pixel stroke.
      drawing.Highlight(Shifted(mark.points, origin), mark.colour, MarkerStrokeFor(mark.width),
                        kMarkerAlpha);
      break;
    case MarkKind::Text:
      // The text's top-left is its first point, and its letters are sized from the width: width 2
      // gives 12 + 6 = 18 pixels.
      drawing.Text(Shifted(mark.points[0], origin), mark.text, FontPixelsFor(mark.width),
                   mark.colour);
      break;
    case MarkKind::Mosaic:
      // The blocks are worked out in desktop coordinates from the frozen pixels, with a side of
      // mark.width, and only then shifted onto the target.
      for (const MosaicBlock& block : MosaicBlocks(frozen, BoxOf(mark), mark.width)) {
        drawing.FillRect(Shifted(block.rect, origin), block.colour, kOpaque);
      }
      break;
    case MarkKind::Step:
      drawing.NumberedCircle(Shifted(mark.points[0], origin), StepRadiusFor(mark.width), mark.step,
                             mark.colour);
      break;
  }
}

}  // namespace

void DrawMarks(Drawing& drawing, const std::vector<Mark>& marks, const PixelView& frozen,
               const PixelRect& clip, Point origin) {
  // The clip is given in desktop coordinates, so it is shifted onto the target like the marks are.
  // It is removed afterwards so that later drawing is not clipped.
  drawing.SetClip(Shifted(clip, origin));
  for (const Mark& mark : marks) {
    // A mark wholly outside the clip is not drawn at all: repainting a
    // little of a big screen stays cheap however many marks lie elsewhere.
    const PixelRect reach = Inflated(BoundsOf(mark), mark.width + kCullMargin);
    // The culling test is done in desktop coordinates, before any shifting, with the bounds grown
    // by the width plus the margin.
    if (!Intersection(reach, clip)) continue;
    DrawMark(drawing, mark, frozen, origin);
  }
  drawing.SetClip(std::nullopt);
}

void DrawMarkedPicture(Drawing& drawing, const PixelView& frozen, const PixelRect& region,
                       const std::vector<Mark>& marks) {
  // The region's top-left becomes the target's (0, 0), so the clip below covers exactly the
  // target.
  const Point origin{region.x, region.y};
  drawing.SetClip(PixelRect{0, 0, region.w, region.h});
  // The frozen pixels go down first, so the marks are drawn over them.
  drawing.Blit(frozen, region, Point{0, 0});
  DrawMarks(drawing, marks, frozen, region, origin);
}

}  // namespace morrowlin
