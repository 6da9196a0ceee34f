// SPDX-License-Identifier: MIT
#include "capture/marks/mark_editing.h"

#include <cstdlib>

#include "core/dpi_scale.h"

namespace morrowlin {

namespace {

// Wide enough that a mark dragged partly off the screen keeps its size: the
// window holds the mouse and reports points beyond it.
constexpr PixelRect kEverywhere{-1000000, -1000000, 2000000, 2000000};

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

std::optional<MarkEdit> MarkEdit::Begin(const Mark& mark, Point at, int dpi) {
  const int grab = ScaleForDpi(kGrabDistance, dpi);
  if (Resizable(mark.kind) && mark.points.size() >= 2) {
    const SelectionHit hit = HitTest(BoxOf(mark), at, dpi);
    if (hit == SelectionHit::Outside) return std::nullopt;
    if (hit == SelectionHit::Move) return MarkEdit(mark, at, Hold::Move);
    MarkEdit edit(mark, at, Hold::Box);
    edit.box_.emplace(BoxOf(mark), kEverywhere);
    edit.box_->BeginDrag(hit, at);
    return edit;
  }
  if (IsSegment(mark.kind) && mark.points.size() >= 2) {
    // The end first: where the two ends meet, the head is the one dragged.
    if (Near(at, mark.points[1], grab)) return MarkEdit(mark, at, Hold::End);
    if (Near(at, mark.points[0], grab)) return MarkEdit(mark, at, Hold::Start);
  }
  if (MarkHit(mark, at, grab)) return MarkEdit(mark, at, Hold::Move);
  return std::nullopt;
}

MarkEdit::MarkEdit(const Mark& mark, Point at, Hold hold)
    : original_(mark), current_(mark), pressedAt_(at), hold_(hold) {}

void MarkEdit::DragTo(Point at) {
  switch (hold_) {
    case Hold::Move:
      current_ = MovedBy(original_, at.x - pressedAt_.x, at.y - pressedAt_.y);
      break;
    case Hold::Start:
      current_.points[0] = at;
      break;
    case Hold::End:
      current_.points[1] = at;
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
