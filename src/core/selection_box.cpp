// SPDX-License-Identifier: MIT
#include "core/selection_box.h"

#include <algorithm>
#include <cstdlib>

#include "core/dpi_scale.h"

namespace morrowlin {

namespace {

// The handles along each edge of the outline: two corners and a middle.
constexpr int kHandlesAlongAnEdge = 3;

bool HoldsLeft(SelectionHit hit) {
  return hit == SelectionHit::TopLeft || hit == SelectionHit::Left ||
         hit == SelectionHit::BottomLeft;
}
bool HoldsRight(SelectionHit hit) {
  return hit == SelectionHit::TopRight || hit == SelectionHit::Right ||
         hit == SelectionHit::BottomRight;
}
bool HoldsTop(SelectionHit hit) {
  return hit == SelectionHit::TopLeft || hit == SelectionHit::Top || hit == SelectionHit::TopRight;
}
bool HoldsBottom(SelectionHit hit) {
  return hit == SelectionHit::BottomLeft || hit == SelectionHit::Bottom ||
         hit == SelectionHit::BottomRight;
}

// The handle at the given horizontal (-1 left, 0 none, 1 right) and vertical
// (-1 top, 0 none, 1 bottom) ends.
SelectionHit HitAt(int horizontal, int vertical) {
  static constexpr SelectionHit kHits[3][3] = {
      {SelectionHit::TopLeft, SelectionHit::Top, SelectionHit::TopRight},
      {SelectionHit::Left, SelectionHit::Move, SelectionHit::Right},
      {SelectionHit::BottomLeft, SelectionHit::Bottom, SelectionHit::BottomRight},
  };
  return kHits[vertical + 1][horizontal + 1];
}

// Which end of a span of outline lines `low` and `high` a coordinate is in
// reach of: -1 the low one, 1 the high one, 0 neither.
int EndInReach(int coordinate, int low, int high, int reach) {
  const int toLow = std::abs(coordinate - low);
  const int toHigh = std::abs(coordinate - high);
  if (toHigh <= reach && toHigh <= toLow) return 1;
  if (toLow <= reach) return -1;
  return 0;
}

struct Span {
  int start;  // the first pixel of the picture
  int length;
};

// One axis of a handle drag, on outline lines: the line held moves to
// `moved`, the other stays at `fixed`. The picture lies between them; where
// the held line would come closer than two pixels to the fixed one (no
// picture between), it stays two away on the side it came from.
Span Between(int moved, int fixed, bool cameFromBelow, int screenLow, int screenHigh) {
  moved = std::clamp(moved, screenLow - 1, screenHigh);
  if (std::abs(moved - fixed) < 2) moved = cameFromBelow ? fixed - 2 : fixed + 2;
  const int low = std::min(moved, fixed);
  const int high = std::max(moved, fixed);
  return Span{low + 1, high - low - 1};
}

}  // namespace

PixelRect OutlineOf(const PixelRect& picture) {
  return PixelRect{picture.x - 1, picture.y - 1, picture.w + 2, picture.h + 2};
}

PixelRect PictureBetween(Point anchor, Point pointer) {
  return PixelRect{std::min(anchor.x, pointer.x) + 1, std::min(anchor.y, pointer.y) + 1,
                   std::max(std::abs(pointer.x - anchor.x) - 2, 0),
                   std::max(std::abs(pointer.y - anchor.y) - 2, 0)};
}

SelectionHit HitTest(const PixelRect& picture, Point point, int dpi) {
  const int reach = ScaleForDpi(kGrabDistance, dpi);
  const int left = picture.x - 1;
  const int right = picture.x + picture.w;
  const int top = picture.y - 1;
  const int bottom = picture.y + picture.h;
  if (point.x < left - reach || point.x > right + reach || point.y < top - reach ||
      point.y > bottom + reach) {
    return SelectionHit::Outside;
  }
  return HitAt(EndInReach(point.x, left, right, reach), EndInReach(point.y, top, bottom, reach));
}

PointerShape PointerFor(SelectionHit hit) {
  switch (hit) {
    case SelectionHit::Outside:
      return PointerShape::Crosshair;
    case SelectionHit::Move:
      return PointerShape::Move;
    case SelectionHit::TopLeft:
    case SelectionHit::BottomRight:
      return PointerShape::SizeNwse;
    case SelectionHit::TopRight:
    case SelectionHit::BottomLeft:
      return PointerShape::SizeNesw;
    case SelectionHit::Left:
    case SelectionHit::Right:
      return PointerShape::SizeWe;
    case SelectionHit::Top:
    case SelectionHit::Bottom:
      return PointerShape::SizeNs;
  }
  return PointerShape::Crosshair;
}

std::array<PixelRect, 8> HandleSquares(const PixelRect& picture, int dpi) {
  const int half = ScaleForDpi(kHandleHalf, dpi);
  const int side = 2 * half + 1;
  const PixelRect outline = OutlineOf(picture);
  const int left = outline.x;
  const int right = outline.x + outline.w - 1;
  const int top = outline.y;
  const int bottom = outline.y + outline.h - 1;
  const int middleX = left + (right - left) / 2;
  const int middleY = top + (bottom - top) / 2;
  const auto square = [half](int x, int y) {
    return PixelRect{x - half, y - half, 2 * half + 1, 2 * half + 1};
  };
  const std::array<PixelRect, 8> onOutline = {
      square(left, top),     square(middleX, top),    square(right, top),   square(right, middleY),
      square(right, bottom), square(middleX, bottom), square(left, bottom), square(left, middleY)};
  // Centred on the outline, a rectangle narrower or lower than three
  // handles side by side is covered by them, and the user cannot see what
  // is chosen: its handles stand outside it then, each still on the outline.
  if (picture.w >= kHandlesAlongAnEdge * side && picture.h >= kHandlesAlongAnEdge * side) {
    return onOutline;
  }
  std::array<PixelRect, 8> outside = onOutline;
  for (std::size_t i = 0; i < outside.size(); ++i) {
    const auto hit =
        static_cast<SelectionHit>(static_cast<int>(SelectionHit::TopLeft) + static_cast<int>(i));
    PixelRect& r = outside[i];
    if (HoldsLeft(hit)) r.x = left - side + 1;
    if (HoldsRight(hit)) r.x = right;
    if (HoldsTop(hit)) r.y = top - side + 1;
    if (HoldsBottom(hit)) r.y = bottom;
  }
  return outside;
}

Selection::Selection(const PixelRect& picture, const PixelRect& screen)
    : picture_(picture), screen_(screen) {}

void Selection::BeginDrag(SelectionHit hit, Point at) {
  grabbed_ = hit;
  drag_ = hit;
  dragStart_ = picture_;
  pressedAt_ = at;
}

void Selection::DragTo(Point at) {
  if (!Dragging()) return;
  const int dx = at.x - pressedAt_.x;
  const int dy = at.y - pressedAt_.y;
  const PixelRect& start = dragStart_;
  if (grabbed_ == SelectionHit::Move) {
    picture_ = start;
    MoveBy(dx, dy);
    return;
  }
  // On outline lines: the left one at x - 1, the right one at x + w.
  const int startLeft = start.x - 1;
  const int startRight = start.x + start.w;
  const int startTop = start.y - 1;
  const int startBottom = start.y + start.h;
  int horizontal = 0;
  int vertical = 0;
  // The lines are those taken hold of at the press, wherever the drag has
  // taken them since.
  if (HoldsLeft(grabbed_) || HoldsRight(grabbed_)) {
    const bool left = HoldsLeft(grabbed_);
    const int moved = (left ? startLeft : startRight) + dx;
    const int fixed = left ? startRight : startLeft;
    const Span span = Between(moved, fixed, left, screen_.x, screen_.x + screen_.w);
    picture_.x = span.start;
    picture_.w = span.length;
    horizontal = (span.start - 1 == fixed) ? 1 : -1;
  }
  if (HoldsTop(grabbed_) || HoldsBottom(grabbed_)) {
    const bool top = HoldsTop(grabbed_);
    const int moved = (top ? startTop : startBottom) + dy;
    const int fixed = top ? startBottom : startTop;
    const Span span = Between(moved, fixed, top, screen_.y, screen_.y + screen_.h);
    picture_.y = span.start;
    picture_.h = span.length;
    vertical = (span.start - 1 == fixed) ? 1 : -1;
  }
  // The handle held is the one now under the pointer: past the opposite
  // edge, the left edge has become the right one.
  drag_ = HitAt(horizontal, vertical);
}

void Selection::MoveBy(int dx, int dy) {
  picture_.x = std::clamp(picture_.x + dx, screen_.x,
                          std::max(screen_.x, screen_.x + screen_.w - picture_.w));
  picture_.y = std::clamp(picture_.y + dy, screen_.y,
                          std::max(screen_.y, screen_.y + screen_.h - picture_.h));
}

void Selection::Grow(Side side) {
  switch (side) {
    case Side::Left:
      if (picture_.x > screen_.x) --picture_.x, ++picture_.w;
      break;
    case Side::Top:
      if (picture_.y > screen_.y) --picture_.y, ++picture_.h;
      break;
    case Side::Right:
      if (picture_.x + picture_.w < screen_.x + screen_.w) ++picture_.w;
      break;
    case Side::Bottom:
      if (picture_.y + picture_.h < screen_.y + screen_.h) ++picture_.h;
      break;
  }
}

void Selection::Shrink(Side side) {
  switch (side) {
    case Side::Left:
      if (picture_.w > 1) ++picture_.x, --picture_.w;
      break;
    case Side::Top:
      if (picture_.h > 1) ++picture_.y, --picture_.h;
      break;
    case Side::Right:
      if (picture_.w > 1) --picture_.w;
      break;
    case Side::Bottom:
      if (picture_.h > 1) --picture_.h;
      break;
  }
}

}  // namespace morrowlin
