// SPDX-License-Identifier: MIT
#include "capture/marks/marks.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/arrow_head.h"
#include "core/geometry.h"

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

namespace {

// How far a mark that is no box reaches from its points: half the stroke
// it is drawn with, or a step's circle's radius. Twice it is a whole number.
int DoubleReach(const Mark& mark) {
  switch (mark.kind) {
    case MarkKind::Marker:
      return MarkerStrokeFor(mark.width);
    case MarkKind::Step:
      return 2 * StepRadiusFor(mark.width);
    default:
      return mark.width;
  }
}

// That reach rounded up: every pixel the drawing covers.
int Reach(const Mark& mark) { return (DoubleReach(mark) + 1) / 2; }

}  // namespace

PixelRect BoundsOf(const Mark& mark) {
  if (FamilyOf(mark.kind) == ShapeFamily::Box) return BoxOf(mark);
  // An arrow's head stands out beyond its shaft.
  const int reach = mark.kind == MarkKind::Arrow ? std::max(mark.width, ArrowHeadLength(mark.width))
                                                 : Reach(mark);
  return Inflated(BoundsOfPoints(mark.points), reach);
}

namespace {

// Beyond a mark's bounds: the smoothed edge its drawing may add.
constexpr int kEdgeMargin = 2;

// The part of `after` that differs from `before` when it is the same stroke
// with its end moved on or points added (a smoothed stroke also moves the
// point before its end): both from the point before the first that differs.
std::optional<PixelRect> GrownStrokeArea(const Mark& before, const Mark& after) {
  if (FamilyOf(after.kind) != ShapeFamily::Path || before.kind != after.kind ||
      before.colour != after.colour || before.width != after.width || before.points.empty() ||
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
  return Inflated(BoundsOfPoints(moved), Reach(after) + kEdgeMargin);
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
  if (FamilyOf(mark.kind) == ShapeFamily::Box) return Holds(Inflated(BoxOf(mark), grab), point);
  return NearPolyline(mark.points, point.x, point.y, DoubleReach(mark) / 2.0 + grab);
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
