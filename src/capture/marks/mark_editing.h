// SPDX-License-Identifier: MIT
// A finished mark taken hold of with no tool chosen: its handles, and what
// a drag from a press on it makes of it (a move, or a resize by a handle).
#pragma once

#include <optional>
#include <vector>

#include "capture/marks/marks.h"
#include "core/selection_box.h"

namespace morrowlin {

// The squares a selected mark shows, sized for `dpi`: a box's eight (a
// rectangle, an ellipse, a mosaic), a line's or an arrow's two ends; none
// for marks that only move (a path, a text, a step).
std::vector<PixelRect> MarkHandles(const Mark& mark, int dpi);

// Where a mark may go: the picture it is drawn on (the chosen rectangle),
// and the screen, where its handles must stay within reach.
struct MarkRoom {
  PixelRect picture;
  PixelRect screen;
};

// `mark` moved by dx, dy as far as `room` lets it: its bounds stop at the
// picture's edges, so that it is never moved out of the picture and out of
// reach. A mark that already reaches beyond an edge (drawn partly outside,
// or bigger than the picture) may come back in, or slide along while it
// covers the picture, but goes no farther out, nor farther off the screen.
Mark MovedWithin(const Mark& mark, int dx, int dy, const MarkRoom& room);

class MarkEdit {
 public:
  // What a press at `at` takes of `mark`: a handle, or the whole mark;
  // nothing when the press is on neither. A move keeps the mark in `room`
  // (see MovedWithin); a handle stops at the picture's edge, or where it
  // was when it started beyond it.
  static std::optional<MarkEdit> Begin(const Mark& mark, Point at, int dpi, const MarkRoom& room);

  // The pointer is at `at`: a handle follows it, a move goes with it.
  void DragTo(Point at);
  const Mark& Current() const { return current_; }

 private:
  enum class Hold { Move, Start, End, Box };
  MarkEdit(const Mark& mark, Point at, Hold hold, const MarkRoom& room);

  Mark original_;
  Mark current_;
  Point pressedAt_;
  Hold hold_;
  MarkRoom room_;
  // A box's resize goes the way the capture rectangle's does.
  std::optional<Selection> box_;
};

}  // namespace morrowlin
