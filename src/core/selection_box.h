// SPDX-License-Identifier: MIT
// The rectangle the user chose on the overlay, in desktop pixels, and how
// the mouse and the keys adjust it. The rectangle is the picture it gives;
// the red outline runs one pixel outside it, so that the outline is never
// part of the picture.
#pragma once

#include <array>

#include "core/pixel_types.h"

namespace morrowlin {

// How near (at 96 dpi) a press must come to an outline to take hold of it.
inline constexpr int kGrabDistance = 4;
// The side of a handle's square at 96 dpi (2 * 2 + 1: a centre pixel and two
// on either side).
inline constexpr int kHandleHalf = 2;

// What a press at a point takes hold of, named by the handle it drags.
enum class SelectionHit {
  Outside,
  Move,
  TopLeft,
  Top,
  TopRight,
  Right,
  BottomRight,
  Bottom,
  BottomLeft,
  Left,
};

// The pointer's shape over each hit; the view maps them onto the system's.
enum class PointerShape {
  Crosshair,  // choosing or drawing
  Move,       // four arrows
  SizeNwse,   // top-left and bottom-right corners
  SizeNesw,   // top-right and bottom-left corners
  SizeWe,     // left and right edges
  SizeNs,     // top and bottom edges
};

enum class Side { Left, Top, Right, Bottom };

// The outline around a picture: one pixel wider on every side.
PixelRect OutlineOf(const PixelRect& picture);

// The picture of a rectangle drawn freely from `anchor` to `pointer`: the
// outline's corners are the press and the pixel before the pointer, so that
// the outline runs through the pixel pressed; empty (width or height 0)
// until the pointer is two pixels away in both directions.
PixelRect PictureBetween(Point anchor, Point pointer);

// What a press at `point` takes hold of: within the grab distance (scaled to
// `dpi`) of a corner of the outline, that corner; of an edge, that edge;
// elsewhere inside, the whole rectangle. Where a small rectangle puts two
// opposite edges in reach, the nearer one (the right or bottom one on a tie,
// so that a tiny rectangle can always grow).
SelectionHit HitTest(const PixelRect& picture, Point point, int dpi);

PointerShape PointerFor(SelectionHit hit);

// The eight handles' squares, centred on the outline's corners and the
// middles of its edges, in the order of SelectionHit from TopLeft; around a
// picture too small to hold them, outside it, each touching the outline.
std::array<PixelRect, 8> HandleSquares(const PixelRect& picture, int dpi);

class Selection {
 public:
  // `picture` must lie in `screen`, the virtual screen, where the rectangle
  // stays whatever the user does.
  Selection(const PixelRect& picture, const PixelRect& screen);

  const PixelRect& Picture() const { return picture_; }

  // A press took hold of `hit` (not Outside) at `at`.
  void BeginDrag(SelectionHit hit, Point at);
  // The pointer moved to `at`: a corner or an edge follows it, and crosses
  // the opposite one rather than turning the rectangle inside out (the
  // handle held changes to the mirrored one); a move keeps the rectangle on
  // the screen. A picture never becomes narrower or lower than one pixel.
  void DragTo(Point at);
  void EndDrag() { grabbed_ = drag_ = SelectionHit::Outside; }
  bool Dragging() const { return drag_ != SelectionHit::Outside; }
  // The handle held, after any crossing.
  SelectionHit Held() const { return drag_; }

  // One pixel (or more) in a direction, stopping at the screen's edge.
  void MoveBy(int dx, int dy);
  // That side one pixel outward, unless it is at the screen's edge.
  void Grow(Side side);
  // That side one pixel inward, unless the picture is one pixel wide (high).
  void Shrink(Side side);

 private:
  PixelRect picture_;
  PixelRect screen_;
  // What the press took hold of, and what the pointer holds now.
  SelectionHit grabbed_ = SelectionHit::Outside;
  SelectionHit drag_ = SelectionHit::Outside;
  PixelRect dragStart_;
  Point pressedAt_;
};

}  // namespace morrowlin
