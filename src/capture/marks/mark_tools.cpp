// SPDX-License-Identifier: MIT
#include "capture/marks/mark_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/dpi_scale.h"
#include "core/plain_letters.h"
#include "core/utf8.h"

namespace morrowlin {

namespace {

// Zero counts as positive, so a drag with no movement along one axis still grows that axis
// forwards.
int SignOf(int value) { return value < 0 ? -1 : 1; }

// A box's two corners as the mark keeps them: top-left, then bottom-right.
std::vector<Point> BoxCorners(Point a, Point b) {
  // Either drag direction gives the same corners: (10,20) and (4,30) become (4,20) and (10,30).
  return {Point{std::min(a.x, b.x), std::min(a.y, b.y)},
          Point{std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The side is the larger of the two distances. For example, from (0,0) to (5,-3) the side is 5,
// giving (5,-5).
Point SquareCorner(Point from, Point to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const int side = std::max(std::abs(dx), std::abs(dy));
  return Point{from.x + SignOf(dx) * side, from.y + SignOf(dy) * side};
}

Point Snapped45(Point from, Point to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  // tan(22.5°) ≈ 0.4142: within that of an axis, along the axis.
  constexpr int kTanScale = 10000;
  constexpr int kTan22_5 = 4142;
  // Comparing ay/ax against 0.4142 is done in whole numbers scaled by 10000. For example, (0,0) to
  // (10,4) gives 40000 ≤ 41420, so the line becomes flat at (10,0).
  if (ay * kTanScale <= ax * kTan22_5) return Point{to.x, from.y};
  if (ax * kTanScale <= ay * kTan22_5) return Point{from.x, to.y};
  // Between the two axes, the line goes along the diagonal, with d as the rounded-up mean of the
  // two distances. For example, (0,0) to (10,7) gives d = 9, so the end is (9,9).
  const int d = (ax + ay + 1) / 2;
  return Point{from.x + SignOf(dx) * d, from.y + SignOf(dy) * d};
}

}  // namespace

// The end and the path both start at the press, so Current() is too short for boxes and segments
// until the pointer moves.
MarkDraft::MarkDraft(MarkKind kind, Point pressedAt, MarkStyle style)
    : kind_(kind), style_(style), pressedAt_(pressedAt), end_(pressedAt), path_{pressedAt} {}

void MarkDraft::MoveTo(Point at, bool shift) {
  end_ = at;
  shift_ = shift;
  // Repeated positions are not stored, so a pointer that stays still adds no points to the path.
  if (path_.back() != at) path_.push_back(at);
}

std::optional<Mark> MarkDraft::Current() const {
  const MarkKindRow& row = KindRow(kind_);
  // A typed kind takes shape in a TextBox instead, so a draft never yields one.
  if (row.typed) return std::nullopt;
  Mark mark;
  mark.kind = kind_;
  mark.colour = style_.colour;
  mark.width = row.styled ? style_.width : ScaleForDpi(kMosaicBlock, style_.dpi);
  // The distance is measured on whichever axis is larger. A press at (0,0) released at (1,1) gives
  // 1 < 2, so no box or segment; paths and points are not checked.
  const bool tooShort =
      std::max(std::abs(end_.x - pressedAt_.x), std::abs(end_.y - pressedAt_.y)) < kShortestShape;
  switch (row.family) {
    case ShapeFamily::Box: {
      if (tooShort) return std::nullopt;
      const bool square = shift_ && row.shift == ShiftRule::Square;
      mark.points = BoxCorners(pressedAt_, square ? SquareCorner(pressedAt_, end_) : end_);
      break;
    }
    case ShapeFamily::Segment: {
      if (tooShort) return std::nullopt;
      const bool snapped = shift_ && row.shift == ShiftRule::Snap45;
      mark.points = {pressedAt_, snapped ? Snapped45(pressedAt_, end_) : end_};
      break;
    }
    case ShapeFamily::Path:
      // Smoothing is done afresh from the raw path each time, so it never compounds over repeated
      // calls.
      mark.points = SmoothedPath(path_);
      break;
    case ShapeFamily::Point:
      // Placed where the press was, whatever the pointer did after it.
      mark.points = {pressedAt_};
      break;
  }
  return mark;
}

std::optional<Mark> MarkDraft::Finish(Point at, bool shift) {
  MoveTo(at, shift);
  return Current();
}

std::vector<Point> SmoothedPath(const std::vector<Point>& path) {
  // With fewer than three points there is no interior point to smooth.
  if (path.size() < 3) return path;
  std::vector<Point> smoothed = path;
  // Each point is averaged with the original neighbours, not smoothed ones. For example, (0,0),
  // (3,3), (6,0) gives a middle point of (3,1).
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const int sx = path[i - 1].x + path[i].x + path[i + 1].x;
    const int sy = path[i - 1].y + path[i].y + path[i + 1].y;
    constexpr double kNeighbours = 3.0;
    smoothed[i] = Point{static_cast<int>(std::lround(sx / kNeighbours)),
                        static_cast<int>(std::lround(sy / kNeighbours))};
  }
  return smoothed;
}

void TextBox::Type(std::u16string_view units) {
  for (const char16_t u : units) {
    // A high half waits for its partner; a second high half replaces the first.
    if (IsHighSurrogate(u)) {
      pendingHigh_ = u;
      continue;
    }
    if (IsLowSurrogate(u)) {
      // A low half with no waiting high half is dropped.
      if (pendingHigh_ != 0) {
        AppendUtf8(text_, FromSurrogates(pendingHigh_, u));
      }
      pendingHigh_ = 0;
      continue;
    }
    // Any other unit drops a waiting high half, so a lone high half types nothing.
    pendingHigh_ = 0;
    if (!IsControlCharacter(u)) AppendUtf8(text_, u);
  }
}

void TextBox::Backspace() {
  pendingHigh_ = 0;
  // Back over the continuation bytes to the code point's first byte.
  while (!text_.empty()) {
    const auto last = static_cast<unsigned char>(text_.back());
    text_.pop_back();
    // A lead byte or ASCII byte ends the loop, so "é" loses both its bytes and nothing more.
    if (!IsContinuationByte(last)) break;
  }
}

std::optional<Mark> TextBox::Finish(const TextMeasure& measure) const {
  if (text_.empty()) return std::nullopt;
  return TextMark(at_, text_, style_, measure);
}

Mark TextMark(Point at, const std::string& text, const MarkStyle& style,
              const TextMeasure& measure) {
  const int font = FontPixelsFor(style.width);
  const PixelSize size = measure ? measure(text, font) : PlainTextSize(text, font);
  Mark mark;
  mark.kind = MarkKind::Text;
  mark.colour = style.colour;
  mark.width = style.width;
  mark.text = text;
  // The second point is the bottom-right pixel, inside the box, with each side at least one pixel.
  // For example, at (10,10) with size 40×18, it is (49,27).
  mark.points = {at,
                 Point{at.x + std::max(size.width, 1) - 1, at.y + std::max(size.height, 1) - 1}};
  return mark;
}

}  // namespace morrowlin
