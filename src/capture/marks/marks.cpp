// SPDX-License-Identifier: MIT
#include "capture/marks/marks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/arrow_head.h"

namespace morrowlin {

// The text of the thinnest width is a little above the usual 9-point type.
constexpr int kSmallestFontPixels = 12;

int FontPixelsFor(int width) { return kSmallestFontPixels + 3 * width; }
int StepRadiusFor(int width) { return 8 + width; }
int MarkerStrokeFor(int width) { return 4 * width; }

PixelRect BoxOf(const Mark& mark) {
  if (mark.points.size() < 2) return BoundsOfPoints(mark.points);
  return BoundsOfPoints({mark.points[0], mark.points[1]});
}

PixelRect BoundsOf(const Mark& mark) {
  switch (mark.kind) {
    case MarkKind::Rectangle:
    case MarkKind::Ellipse:
    case MarkKind::Mosaic:
    case MarkKind::Text:
      return BoxOf(mark);
    case MarkKind::Arrow:
      return Inflated(BoundsOfPoints(mark.points),
                      std::max(mark.width, ArrowHeadLength(mark.width)));
    case MarkKind::Line:
    case MarkKind::Pen:
      return Inflated(BoundsOfPoints(mark.points), (mark.width + 1) / 2);
    case MarkKind::Marker:
      return Inflated(BoundsOfPoints(mark.points), (MarkerStrokeFor(mark.width) + 1) / 2);
    case MarkKind::Step:
      return Inflated(BoundsOfPoints(mark.points), StepRadiusFor(mark.width));
  }
  return {};
}

namespace {

// Beyond a mark's bounds: the smoothed edge its drawing may add.
constexpr int kEdgeMargin = 2;

// Half the thickness a stroke is drawn with, rounded up.
int HalfStroke(const Mark& mark) {
  const int stroke = mark.kind == MarkKind::Marker ? MarkerStrokeFor(mark.width) : mark.width;
  return (stroke + 1) / 2;
}

// The part of `after` that differs from `before` when it is the same stroke
// with its end moved on or points added (a smoothed stroke also moves the
// point before its end): both from the point before the first that differs.
std::optional<PixelRect> GrownStrokeArea(const Mark& before, const Mark& after) {
  const bool stroke = after.kind == MarkKind::Pen || after.kind == MarkKind::Marker;
  if (!stroke || before.kind != after.kind || before.colour != after.colour ||
      before.width != after.width || before.points.empty() ||
      after.points.size() < before.points.size()) {
    return std::nullopt;
  }
  std::size_t first = 0;
  while (first < before.points.size() && before.points[first] == after.points[first]) ++first;
  const std::size_t from = first == 0 ? 0 : first - 1;
  std::vector<Point> moved(before.points.begin() + static_cast<std::ptrdiff_t>(from),
                           before.points.end());
  moved.insert(moved.end(), after.points.begin() + static_cast<std::ptrdiff_t>(from),
               after.points.end());
  return Inflated(BoundsOfPoints(moved), HalfStroke(after) + kEdgeMargin);
}

}  // namespace

std::vector<PixelRect> ChangedMarkAreas(const std::vector<Mark>& before,
                                        const std::vector<Mark>& after) {
  std::vector<PixelRect> areas;
  const auto whole = [&areas](const Mark& mark) {
    if (!mark.points.empty()) areas.push_back(Inflated(BoundsOf(mark), kEdgeMargin));
  };
  const std::size_t count = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i >= before.size()) {
      whole(after[i]);
    } else if (i >= after.size()) {
      whole(before[i]);
    } else if (before[i] != after[i]) {
      if (const auto grown = GrownStrokeArea(before[i], after[i])) {
        areas.push_back(*grown);
      } else {
        whole(before[i]);
        whole(after[i]);
      }
    }
  }
  return areas;
}

bool MarkHit(const Mark& mark, Point point, int grab) {
  if (mark.points.empty()) return false;
  switch (mark.kind) {
    case MarkKind::Rectangle:
    case MarkKind::Ellipse:
    case MarkKind::Mosaic:
    case MarkKind::Text:
      return Holds(Inflated(BoxOf(mark), grab), point);
    case MarkKind::Arrow:
    case MarkKind::Line:
    case MarkKind::Pen:
      return NearPolyline(mark.points, point.x, point.y, mark.width / 2.0 + grab);
    case MarkKind::Marker:
      return NearPolyline(mark.points, point.x, point.y, MarkerStrokeFor(mark.width) / 2.0 + grab);
    case MarkKind::Step:
      return NearPolyline(mark.points, point.x, point.y, StepRadiusFor(mark.width) + grab);
  }
  return false;
}

Mark MovedBy(const Mark& mark, int dx, int dy) {
  Mark moved = mark;
  for (Point& p : moved.points) {
    p.x += dx;
    p.y += dy;
  }
  return moved;
}

void Marks::Add(Mark mark) {
  MarkCommand command;
  command.kind = MarkCommand::Kind::Add;
  command.index = list_.size();
  command.after = std::move(mark);
  Do(command);
}

bool Marks::Delete(std::size_t index) {
  if (index >= list_.size()) return false;
  MarkCommand command;
  command.kind = MarkCommand::Kind::Delete;
  command.index = index;
  command.before = list_[index];
  Do(command);
  return true;
}

bool Marks::Change(std::size_t index, Mark after) {
  if (index >= list_.size()) return false;
  // Changing a step never changes its number.
  after.step = list_[index].step;
  if (list_[index] == after) return false;
  MarkCommand command;
  command.kind = MarkCommand::Kind::Change;
  command.index = index;
  command.before = list_[index];
  command.after = std::move(after);
  Do(command);
  return true;
}

bool Marks::Undo() {
  if (done_.empty()) return false;
  MarkCommand command = std::move(done_.back());
  done_.pop_back();
  Apply(command, false);
  undone_.push_back(std::move(command));
  return true;
}

bool Marks::Redo() {
  if (undone_.empty()) return false;
  MarkCommand command = std::move(undone_.back());
  undone_.pop_back();
  Apply(command, true);
  done_.push_back(std::move(command));
  return true;
}

int Marks::NextStep() const {
  return 1 + static_cast<int>(std::count_if(list_.begin(), list_.end(), [](const Mark& m) {
           return m.kind == MarkKind::Step;
         }));
}

std::optional<std::size_t> Marks::HitTest(Point point, int grab) const {
  for (std::size_t i = list_.size(); i-- > 0;) {
    if (MarkHit(list_[i], point, grab)) return i;
  }
  return std::nullopt;
}

void Marks::Do(const MarkCommand& command) {
  Apply(command, true);
  done_.push_back(command);
  undone_.clear();
}

void Marks::Apply(const MarkCommand& command, bool forward) {
  const auto at = list_.begin() + static_cast<std::ptrdiff_t>(command.index);
  const bool adds = (command.kind == MarkCommand::Kind::Add) == forward;
  switch (command.kind) {
    case MarkCommand::Kind::Add:
    case MarkCommand::Kind::Delete:
      if (adds) {
        list_.insert(at, command.kind == MarkCommand::Kind::Add ? command.after : command.before);
      } else {
        list_.erase(at);
      }
      break;
    case MarkCommand::Kind::Change:
      *at = forward ? command.after : command.before;
      break;
  }
  Renumber();
}

void Marks::Renumber() {
  // The list keeps the order the marks were placed in, so the steps are
  // numbered along it: taking one back closes the gap.
  int next = 1;
  for (Mark& mark : list_) {
    if (mark.kind == MarkKind::Step) mark.step = next++;
  }
}

}  // namespace morrowlin
