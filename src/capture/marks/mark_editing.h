// SPDX-License-Identifier: MIT
// A finished mark taken hold of with no tool chosen: its handles, and what
// a drag from a press on it makes of it (a move, or a resize by a handle).
#pragma once

#include <optional>
#include <vector>

#include "capture/marks/marks.h"
#include "core/selection_box.h"
#include "platform/os_types.h"

namespace morrowlin {

// The squares a selected mark shows, sized for `dpi`: a box's eight (a
// rectangle, an ellipse, a mosaic), a line's or an arrow's two ends; none
// for marks that only move (a path, a text, a step).
std::vector<PixelRect> MarkHandles(const Mark& mark, int dpi);

class MarkEdit {
 public:
  // What a press at `at` takes of `mark`: a handle, or the whole mark;
  // nothing when the press is on neither.
  static std::optional<MarkEdit> Begin(const Mark& mark, Point at, int dpi);

  // The pointer is at `at`: a handle follows it, a move goes with it.
  void DragTo(Point at);
  const Mark& Current() const { return current_; }

 private:
  enum class Hold { Move, Start, End, Box };
  MarkEdit(const Mark& mark, Point at, Hold hold);

  Mark original_;
  Mark current_;
  Point pressedAt_;
  Hold hold_;
  // A box's resize goes the way the capture rectangle's does.
  std::optional<Selection> box_;
};

}  // namespace morrowlin
