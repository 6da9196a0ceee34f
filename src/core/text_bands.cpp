// SPDX-License-Identifier: MIT
#include "core/text_bands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/text_enlargement.h"

namespace morrowlin {
namespace {

// A stretch of positions in a mark list: the index of its first one and how many it holds.
struct Run {
  std::size_t start = 0;
  std::size_t length = 0;
};

// The runs of `false` between the first and the last `true`.
std::vector<Run> InnerGaps(const std::vector<bool>& marks) {
  std::vector<Run> gaps;
  const auto first = std::find(marks.begin(), marks.end(), true);
  // With no true at all there is nothing between, so no gaps; runs before the first true and after
  // the last are never gaps.
  if (first == marks.end()) return gaps;
  // The reverse iterator's base points one past the last true, so the loop below stops right after
  // it, and each gap is pushed when the true that closes it is met.
  const auto last = std::find(marks.rbegin(), marks.rend(), true).base();
  Run gap;
  for (auto at = first; at != last; ++at) {
    if (!*at) {
      if (gap.length == 0) gap.start = static_cast<std::size_t>(at - marks.begin());
      ++gap.length;
    } else if (gap.length > 0) {
      gaps.push_back(gap);
      gap = {};
    }
  }
  return gaps;
}

// Where each line of text ends: the row after each run of ink rows long
// enough to be text.
std::vector<std::size_t> LineEnds(const std::vector<bool>& rows) {
  std::vector<std::size_t> ends;
  std::size_t run = 0;
  // Running y up to rows.size() closes a run that reaches the bottom row.
  for (std::size_t y = 0; y <= rows.size(); ++y) {
    if (y < rows.size() && rows[y]) {
      ++run;
      continue;
    }
    // Shorter runs of ink rows are not counted as lines.
    if (run >= static_cast<std::size_t>(kShortestTextRun)) ends.push_back(y);
    run = 0;
  }
  return ends;
}

}  // namespace

std::int32_t BandCutRow(const InkMap& ink, int textHeight) {
  if (textHeight <= 0) return 0;
  // For text 20 pixels tall, blank columns 40 wide between ink part blocks, and the picture is
  // read whole.
  const auto blockGap = static_cast<std::size_t>(textHeight) * kBlockGapHeights;
  for (const Run& gap : InnerGaps(ink.columns)) {
    if (gap.length >= blockGap) return 0;
  }
  // For text 20 pixels tall: max(2, 20 * 1 / 2) = 10 blank rows at least.
  const auto leastGap = std::max(static_cast<std::size_t>(kLeastCutGap),
                                 static_cast<std::size_t>(textHeight) * kLeastCutGapHalves / 2);
  // The work on either side: the ink rows' spans, summed from the top.
  std::vector<std::int64_t> workAbove(ink.spans.size() + 1, 0);
  // workAbove[y] is the sum of the spans of rows 0 to y - 1.
  for (std::size_t y = 0; y < ink.spans.size(); ++y) workAbove[y + 1] = workAbove[y] + ink.spans[y];
  const std::int64_t work = workAbove.back();
  const std::vector<std::size_t> lineEnds = LineEnds(ink.rows);
  std::int32_t best = 0;
  std::int64_t bestImbalance = std::numeric_limits<std::int64_t>::max();
  for (const Run& gap : InnerGaps(ink.rows)) {
    if (gap.length < leastGap) continue;
    // A gap starting at row 100, 11 rows long, is cut at row 105.
    const std::size_t cut = gap.start + gap.length / 2;
    const auto linesAbove = static_cast<std::size_t>(
        std::upper_bound(lineEnds.begin(), lineEnds.end(), cut) - lineEnds.begin());
    const auto least = static_cast<std::size_t>(kLeastBandLines);
    if (linesAbove < least || lineEnds.size() - linesAbove < least) continue;
    const std::int64_t above = cut < workAbove.size() ? workAbove[cut] : work;
    // The difference between the two sides, doubled to avoid halves: work 1000 with 450 above
    // gives 100.
    const std::int64_t imbalance = above * 2 > work ? above * 2 - work : work - above * 2;
    // Strictly less keeps the topmost of equally even cuts.
    if (imbalance < bestImbalance) {
      bestImbalance = imbalance;
      best = static_cast<std::int32_t>(cut);
    }
  }
  return best;
}

}  // namespace morrowlin
