// SPDX-License-Identifier: MIT
// What a toolbar button shows: a few shapes in proportion to the button,
// held as a value of the command's row, so that the window draws every
// command's picture the same way at every resolution and a new command
// brings its picture with its row.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace morrowlin {

// A glyph's coordinates are in units from the button's centre: kGlyphReach
// of them are three tenths of the button's side, so a glyph within
// ±kGlyphReach keeps a fifth of the button clear at each edge, and nothing
// may pass ±kGlyphEdge, the button's own edge.
inline constexpr int kGlyphReach = 12;
inline constexpr int kGlyphEdge = 20;

struct GlyphPoint {
  int x = 0;
  int y = 0;
};

enum class GlyphShape {
  // Through the points in order, in the glyph's colour.
  Lines,
  // The outline of the box between the two points (the second just outside
  // it), and of the oval in such a box.
  Box,
  Oval,
  // Such a box filled with the glyph's colour.
  Block,
  // The oval in the box between the two points (both inside it), filled.
  Disc,
  // A wide light stroke through the points, as a marker draws.
  Highlight,
  // The letter at the centre, `size` units high, in the glyph's colour.
  Letter,
  // The letter in white and bold, over a disc.
  LetterOnDisc,
  // The colour chosen, as a square with an edge.
  ChosenColour,
  // The width chosen, as a dot as thick as it.
  ChosenWidth,
};

struct GlyphPart {
  GlyphShape shape = GlyphShape::Lines;
  std::array<GlyphPoint, 5> points{};  // NOLINT(readability-magic-numbers): a glyph's most points
  std::size_t count = 0;
  // Letter and LetterOnDisc: UTF-8.
  const char* letter = nullptr;
  int size = 0;

  constexpr std::span<const GlyphPoint> Points() const { return {points.data(), count}; }
};

// A command's picture; empty, its name's first letter.
using Glyph = std::span<const GlyphPart>;

// The height of the letter an empty glyph shows: half the button's side.
inline constexpr int kNameLetterSize = kGlyphEdge;

constexpr GlyphPart GlyphPoints(GlyphShape shape, std::initializer_list<GlyphPoint> points) {
  GlyphPart part;
  part.shape = shape;
  for (const GlyphPoint& p : points) part.points[part.count++] = p;
  return part;
}
constexpr GlyphPart Lines(std::initializer_list<GlyphPoint> points) {
  return GlyphPoints(GlyphShape::Lines, points);
}
constexpr GlyphPart Shape(GlyphShape shape, int left, int top, int right, int bottom) {
  return GlyphPoints(shape, {{left, top}, {right, bottom}});
}
constexpr GlyphPart LetterOnDisc(const char* letter, int size) {
  GlyphPart part;
  part.shape = GlyphShape::LetterOnDisc;
  part.letter = letter;
  part.size = size;
  return part;
}

// The tools' pictures: what each draws.
inline constexpr GlyphPart kRectangleGlyph[] = {Shape(GlyphShape::Box, -12, -9, 12, 9)};
inline constexpr GlyphPart kEllipseGlyph[] = {Shape(GlyphShape::Oval, -12, -9, 12, 9)};
inline constexpr GlyphPart kArrowGlyph[] = {Lines({{-12, 12}, {12, -12}, {3, -12}}),
                                            Lines({{12, -12}, {12, -3}})};
inline constexpr GlyphPart kLineGlyph[] = {Lines({{-12, 12}, {12, -12}})};
// A free-hand stroke.
inline constexpr GlyphPart kPenGlyph[] = {Lines({{-12, 6}, {-6, -6}, {0, 4}, {6, -4}, {12, -6}})};
inline constexpr GlyphPart kMarkerGlyph[] = {
    GlyphPoints(GlyphShape::Highlight, {{-12, 0}, {12, 0}})};
// A checkerboard of blocks.
inline constexpr GlyphPart kMosaicGlyph[] = {
    Shape(GlyphShape::Block, -12, -12, -4, -4), Shape(GlyphShape::Block, 4, -12, 12, -4),
    Shape(GlyphShape::Block, -4, -4, 4, 4),     Shape(GlyphShape::Block, -12, 4, -4, 12),
    Shape(GlyphShape::Block, 4, 4, 12, 12),
};
// A filled circle with a 1 in it.
inline constexpr GlyphPart kStepGlyph[] = {Shape(GlyphShape::Disc, -12, -12, 12, 12),
                                           LetterOnDisc("1", 18)};

// The marking's buttons: the head points back for undo, on for redo.
inline constexpr GlyphPart kUndoGlyph[] = {Lines({{12, 6}, {-12, 6}}),
                                           Lines({{-6, 0}, {-12, 6}, {-6, 12}})};
inline constexpr GlyphPart kRedoGlyph[] = {Lines({{-12, 6}, {12, 6}}),
                                           Lines({{6, 0}, {12, 6}, {6, 12}})};
inline constexpr GlyphPart kChosenColourGlyph[] = {GlyphPoints(GlyphShape::ChosenColour, {})};
inline constexpr GlyphPart kChosenWidthGlyph[] = {GlyphPoints(GlyphShape::ChosenWidth, {})};

// What becomes of the picture.
// A picture held up by a pin: a sheet, a round head and its needle.
inline constexpr GlyphPart kPinGlyph[] = {Shape(GlyphShape::Box, -12, -4, 12, 12),
                                          Shape(GlyphShape::Disc, -4, -14, 4, -6),
                                          Lines({{0, -8}, {0, 3}})};
// A disk: a square with its label and shutter.
inline constexpr GlyphPart kSaveGlyph[] = {Shape(GlyphShape::Box, -12, -12, 12, 12),
                                           Shape(GlyphShape::Box, -6, -12, 6, -4),
                                           Shape(GlyphShape::Box, -6, 3, 6, 12)};
// Two sheets, one over the other.
inline constexpr GlyphPart kCopyGlyph[] = {Shape(GlyphShape::Box, -12, -12, 4, 4),
                                           Shape(GlyphShape::Box, -4, -4, 12, 12)};
// Lines of text inside the corners of a frame.
inline constexpr GlyphPart kTextRecognitionGlyph[] = {Lines({{-12, -6}, {-12, -12}, {-6, -12}}),
                                                      Lines({{6, -12}, {12, -12}, {12, -6}}),
                                                      Lines({{-12, 6}, {-12, 12}, {-6, 12}}),
                                                      Lines({{6, 12}, {12, 12}, {12, 6}}),
                                                      Lines({{-6, -4}, {6, -4}}),
                                                      Lines({{-6, 0}, {6, 0}}),
                                                      Lines({{-6, 4}, {3, 4}})};
inline constexpr GlyphPart kCancelGlyph[] = {Lines({{-12, -12}, {12, 12}}),
                                             Lines({{12, -12}, {-12, 12}})};
// A tall sheet with an arrow down it: the page taken as it scrolls.
inline constexpr GlyphPart kLongGlyph[] = {Shape(GlyphShape::Box, -8, -12, 8, 12),
                                           Lines({{0, -7}, {0, 6}}),
                                           Lines({{-4, 2}, {0, 6}, {4, 2}})};
// A smaller disk and a flash beside it: saved at once, without a question.
inline constexpr GlyphPart kQuickSaveGlyph[] = {Shape(GlyphShape::Box, -12, -6, 6, 12),
                                                Shape(GlyphShape::Box, -7, -6, 1, 0),
                                                Lines({{12, -14}, {4, -4}, {10, -4}, {2, 6}})};
// A recording: a ring round a red-light dot.
inline constexpr GlyphPart kRecordGlyph[] = {Shape(GlyphShape::Oval, -12, -12, 12, 12),
                                             Shape(GlyphShape::Disc, -6, -6, 6, 6)};

}  // namespace morrowlin
