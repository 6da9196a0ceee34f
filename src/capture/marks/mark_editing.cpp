// SPDX-License-Identifier: MIT
#include "capture/marks/mark_editing.h"

#include <algorithm>
#include <cstdlib>

#include "core/dpi_scale.h"

namespace morrowlin {

namespace {

// A box resizes by its eight handles, unless it is measured from the letters
// typed in it.
bool Resizable(MarkKind kind) { return FamilyOf(kind) == ShapeFamily::Box && !KindRow(kind).typed; }

bool IsSegment(MarkKind kind) { return FamilyOf(kind) == ShapeFamily::Segment; }

PixelRect SquareAround(Point p, int dpi) {
  const int half = ScaleForDpi(kHandleHalf, dpi);
  return PixelRect{p.x - half, p.y - half, 2 * half + 1, 2 * half + 1};
}

bool Near(Point a, Point b, int reach) {
  return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

// How far along one axis a span from `low` to `high` (both included) may
// move while the span from `first` to `last` holds it: until either of its
// ends meets the same end of the holder, and never farther out than it is.
int Limited(int delta, int low, int high, int first, int last) {
  const int toFirst = first - low;
  const int toLast = last - high;
  return std::clamp(delta, std::min({0, toFirst, toLast}), std::max({0, toFirst, toLast}));
}

// A dragged end's coordinate, kept between `first` and `last` unless it
// started beyond them.
int KeptIn(int value, int original, int first, int last) {
  return std::clamp(value, std::min(first, original), std::max(last, original));
}

Point KeptIn(Point at, Point original, const PixelRect& within) {
  return Point{KeptIn(at.x, original.x, within.x, within.x + within.w - 1),
               KeptIn(at.y, original.y, within.y, within.y + within.h - 1)};
}

// The smallest rectangle holding both.
PixelRect Joined(const PixelRect& a, const PixelRect& b) {
  return BoundsOfPoints({Point{a.x, a.y}, Point{a.x + a.w - 1, a.y + a.h - 1}, Point{b.x, b.y},
                         Point{b.x + b.w - 1, b.y + b.h - 1}});
}

}  // namespace

std::vector<PixelRect> MarkHandles(const Mark& mark, int dpi) {
  if (Resizable(mark.kind) && mark.points.size() >= 2) {
    const auto squares = HandleSquares(BoxOf(mark), dpi);
    return std::vector<PixelRect>(squares.begin(), squares.end());
  }
  if (IsSegment(mark.kind) && mark.points.size() >= 2) {
    return {SquareAround(mark.points[0], dpi), SquareAround(mark.points[1], dpi)};
  }
  return {};
}

Mark MovedWithin(const Mark& mark, int dx, int dy, const MarkRoom& room) {
  if (mark.points.empty()) return mark;
  const PixelRect b = BoundsOf(mark);
  // Each limit lets the mark stay where it is, so a move kept to the
  // screen's is still kept to the picture's.
  for (const PixelRect& holder : {room.picture, room.screen}) {
    dx = Limited(dx, b.x, b.x + b.w - 1, holder.x, holder.x + holder.w - 1);
    dy = Limited(dy, b.y, b.y + b.h - 1, holder.y, holder.y + holder.h - 1);
  }
  return MovedBy(mark, dx, dy);
}

std::optional<MarkEdit> MarkEdit::Begin(const Mark& mark, Point at, int dpi, const MarkRoom& room) {
  const int grab = ScaleForDpi(kGrabDistance, dpi);
  if (Resizable(mark.kind) && mark.points.size() >= 2) {
    const SelectionHit hit = HitTest(BoxOf(mark), at, dpi);
    if (hit == SelectionHit::Outside) return std::nullopt;
    if (hit == SelectionHit::Move) return MarkEdit(mark, at, Hold::Move, room);
    MarkEdit edit(mark, at, Hold::Box, room);
    // The box stays where the rectangle is, and where it was already.
    edit.box_.emplace(BoxOf(mark), Joined(room.picture, BoxOf(mark)));
    edit.box_->BeginDrag(hit, at);
    return edit;
  }
  if (IsSegment(mark.kind) && mark.points.size() >= 2) {
    // The end first: where the two ends meet, the head is the one dragged.
    if (Near(at, mark.points[1], grab)) return MarkEdit(mark, at, Hold::End, room);
    if (Near(at, mark.points[0], grab)) return MarkEdit(mark, at, Hold::Start, room);
  }
  if (MarkHit(mark, at, grab)) return MarkEdit(mark, at, Hold::Move, room);
  return std::nullopt;
}

MarkEdit::MarkEdit(const Mark& mark, Point at, Hold hold, const MarkRoom& room)
    : original_(mark), current_(mark), pressedAt_(at), hold_(hold), room_(room) {}

void MarkEdit::DragTo(Point at) {
  switch (hold_) {
    case Hold::Move:
      current_ = MovedWithin(original_, at.x - pressedAt_.x, at.y - pressedAt_.y, room_);
      break;
    case Hold::Start:
      current_.points[0] = KeptIn(at, original_.points[0], room_.picture);
      break;
    case Hold::End:
      current_.points[1] = KeptIn(at, original_.points[1], room_.picture);
      break;
    case Hold::Box: {
      box_->DragTo(at);
      const PixelRect& b = box_->Picture();
      current_.points = {Point{b.x, b.y}, Point{b.x + b.w - 1, b.y + b.h - 1}};
      break;
    }
  }
}

}  // namespace morrowlin
