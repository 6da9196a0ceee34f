// SPDX-License-Identifier: MIT
// The marks drawn on a chosen rectangle, as values, and the list that keeps
// them with every change undoable. Points are desktop pixels, so a mark
// stays where it was drawn whatever the window does.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "capture/marks/mark_kinds.h"
#include "core/colour.h"
#include "core/pixel_types.h"

namespace morrowlin {

// `points` hold what the kind's shape family says (capture/marks/mark_kinds.h).
struct Mark {
  MarkKind kind = MarkKind::Rectangle;
  std::vector<Point> points;
  Colour colour;
  // The line's thickness in pixels, as chosen (already scaled for the
  // monitor); a mosaic's block side.
  int width = 0;
  // UTF-8; only a text has one.
  std::string text;
  // Only a step has one: 1, 2, 3… in the order the steps were placed.
  int step = 0;
  friend bool operator==(const Mark&, const Mark&) = default;
};

// How big a mark's parts are for its width: the letters of a text, a step's
// circle, a marker's stroke.
int FontPixelsFor(int width);
int StepRadiusFor(int width);
int MarkerStrokeFor(int width);

// The box of a mark of the box family.
PixelRect BoxOf(const Mark& mark);
// Every pixel the mark may touch.
PixelRect BoundsOf(const Mark& mark);

// Where a picture with the marks `before` drawn in order can differ from one
// with `after`: what the window must paint again. A stroke that only grew
// (the pen or the marker while it is drawn, points added at its end) gives
// the part around its new end alone, so that a long stroke on a big screen
// does not repaint all it covers at every move of the pointer.
std::vector<PixelRect> ChangedMarkAreas(const std::vector<Mark>& before,
                                        const std::vector<Mark>& after);

// Whether a press at `point` is on the mark: within `grab` pixels of a line
// or a path, or on the box, circle or text.
bool MarkHit(const Mark& mark, Point point, int grab);

Mark MovedBy(const Mark& mark, int dx, int dy);

// One change of the list, kept so that it can be taken back and done again.
struct MarkCommand {
  enum class Kind { Add, Delete, Change };
  Kind kind = Kind::Add;
  std::size_t index = 0;
  // Delete and Change: the mark before; Add and Change: the mark after.
  Mark before;
  Mark after;
};

class Marks {
 public:
  const std::vector<Mark>& List() const { return list_; }
  bool Empty() const { return list_.empty(); }

  // Each of these is one step to undo; each drops what was undone before it.
  // A step is numbered as the next one, whatever number it came with.
  void Add(Mark mark);
  bool Delete(std::size_t index);
  // A move, a resize, a new colour or width: `after` takes the mark's place.
  // Nothing changes (and no step is kept) when `after` equals the mark.
  bool Change(std::size_t index, Mark after);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }

  // The number the next step gets.
  int NextStep() const;
  // The topmost mark a press at `point` is on.
  std::optional<std::size_t> HitTest(Point point, int grab) const;

 private:
  void Do(const MarkCommand& command);
  void Apply(const MarkCommand& command, bool forward);
  void Renumber();

  std::vector<Mark> list_;
  std::vector<MarkCommand> done_;
  std::vector<MarkCommand> undone_;
};

}  // namespace morrowlin
