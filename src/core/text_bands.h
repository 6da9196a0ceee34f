// SPDX-License-Identifier: MIT
// A picture of text is read in two bands at once, each by an engine of its
// own on a core of its own, cut across a run of blank rows so that no line
// is cut, and their lines joined top band first. The cut keeps the reading
// order the engine would find in the whole picture: a picture whose text
// stands in blocks side by side (a wide blank gap from top to bottom between
// them) is read whole, since a cut across both blocks would interleave their
// lines. Nor does a band hold fewer than a few lines: an engine reading a
// line or two alone judges their size by them only, and placed the edges of
// a 24 px line's characters differently from reading it among the page's
// other lines (a space between a Chinese word and a Latin one was lost).
// A picture of fewer lines is quick to read whole anyway.
#pragma once

#include <cstdint>

#include "core/text_ink.h"

namespace morrowlin {

// A run of blank rows at least this many halves of the text's height tall
// may be cut across: half of it stays above and below the cut, room for the
// engine to see the lines' edges.
inline constexpr int kLeastCutGapHalves = 1;
// Blank columns at least this many times the text's height wide, between
// ink on either side, part blocks side by side.
inline constexpr int kBlockGapHeights = 2;
// Smaller gaps are never cut across, however small the text.
inline constexpr int kLeastCutGap = 2;
// Each band holds at least this many lines (runs of ink rows of text).
inline constexpr int kLeastBandLines = 4;

// The row at which to cut a picture with `ink` whose text is `textHeight`
// pixels tall: the middle of the blank run that leaves the work most evenly
// on either side (the rows' ink spans, InkMap::spans), with enough lines on
// each. 0 when the picture is read whole (no such run, blocks side by side,
// too few lines, no text).
std::int32_t BandCutRow(const InkMap& ink, int textHeight);

}  // namespace morrowlin
