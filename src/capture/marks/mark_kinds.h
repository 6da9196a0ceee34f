// SPDX-License-Identifier: MIT
// The kinds of mark, one row each: the shape family that says what a mark's
// points hold, the key and name of the tool that draws it, and what that
// tool needs to know to draw it. Code that only asks what a mark's points
// are asks the family; only the renderer and a mark's reach tell the kinds
// apart.
#pragma once

#include <array>
#include <optional>

#include "core/fixed_names.h"

namespace morrowlin {

enum class MarkKind { Rectangle, Ellipse, Arrow, Line, Pen, Marker, Text, Mosaic, Step };

// What a mark's points hold:
//   Box: the box's top-left and bottom-right pixels (both inside it);
//   Segment: the start and the end (an arrow's head is at the end);
//   Path: the path in order;
//   Point: one point (a step's circle's centre).
enum class ShapeFamily { Box, Segment, Path, Point };

// What Shift does while the tool draws.
enum class ShiftRule { None, Square, Snap45 };

struct MarkKindRow {
  MarkKind kind;
  ShapeFamily family;
  // The virtual key that chooses the tool (its upper-case letter).
  int key;
  // The tool's name, which is also its toolbar button's window text.
  const char* name;
  ShiftRule shift = ShiftRule::None;
  // Drawn by typing into a box a click places, not by a drag; the box is
  // measured from the letters, so it moves but never resizes.
  bool typed = false;
  // Takes the colour and width chosen. A mosaic does not: its width is its
  // block's side, made for the monitor's resolution.
  bool styled = true;
};

inline constexpr std::array<MarkKindRow, 9> kMarkKinds = {{
    {.kind = MarkKind::Rectangle,
     .family = ShapeFamily::Box,
     .key = 'R',
     .name = kToolbarRectangleName,
     .shift = ShiftRule::Square},
    {.kind = MarkKind::Ellipse,
     .family = ShapeFamily::Box,
     .key = 'E',
     .name = kToolbarEllipseName,
     .shift = ShiftRule::Square},
    {.kind = MarkKind::Arrow,
     .family = ShapeFamily::Segment,
     .key = 'A',
     .name = kToolbarArrowName},
    {.kind = MarkKind::Line,
     .family = ShapeFamily::Segment,
     .key = 'L',
     .name = kToolbarLineName,
     .shift = ShiftRule::Snap45},
    {.kind = MarkKind::Pen, .family = ShapeFamily::Path, .key = 'P', .name = kToolbarPenName},
    {.kind = MarkKind::Marker, .family = ShapeFamily::Path, .key = 'M', .name = kToolbarMarkerName},
    {.kind = MarkKind::Text,
     .family = ShapeFamily::Box,
     .key = 'T',
     .name = kToolbarTextName,
     .typed = true},
    {.kind = MarkKind::Mosaic,
     .family = ShapeFamily::Box,
     .key = 'X',
     .name = kToolbarMosaicName,
     .styled = false},
    {.kind = MarkKind::Step, .family = ShapeFamily::Point, .key = 'N', .name = kToolbarStepName},
}};

constexpr const MarkKindRow& KindRow(MarkKind kind) {
  for (const MarkKindRow& row : kMarkKinds) {
    if (row.kind == kind) return row;
  }
  // Every kind has its row (the kinds' test holds the table to it).
  return kMarkKinds.front();
}

constexpr ShapeFamily FamilyOf(MarkKind kind) { return KindRow(kind).family; }

// The kind whose tool `key` chooses.
constexpr std::optional<MarkKind> KindForKey(int key) {
  for (const MarkKindRow& row : kMarkKinds) {
    if (row.key == key) return row.kind;
  }
  return std::nullopt;
}

}  // namespace morrowlin
