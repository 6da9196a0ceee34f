// SPDX-License-Identifier: MIT
#include "platform/sim/sim_scrolling.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace morrowlin::sim {

namespace {

// Simulates a scrolled window by painting a fixed header and a slice of a longer page into the
// SimScreen's view rectangle. Both are flat rows of view.w colours, so their row counts come from
// dividing their sizes by that width, dropping any partial row. ShowPage, ScrollPageBy and
// ScrollAt each change top_ and repaint, and ScrollAt counts notches inside and outside the view.
std::int32_t RowsOf(const std::vector<Rgb>& pixels, std::int32_t width) {
  return width > 0 ? static_cast<std::int32_t>(pixels.size() / static_cast<std::size_t>(width)) : 0;
}

bool Inside(const PixelRect& r, Point p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

}  // namespace

std::int32_t ScrollingPage::HeaderRows() const { return RowsOf(header, view.w); }
std::int32_t ScrollingPage::PageRows() const { return RowsOf(page, view.w); }

void SimScrolling::ShowPage(ScrollingPage page) {
  page_ = std::move(page);
  top_ = 0;
  Paint();
}

void SimScrolling::ScrollPageBy(std::int32_t rows) {
  const std::int32_t shown = page_.view.h - page_.HeaderRows();
  // With view.h 100, 20 header rows and a 300-row page, 80 rows show and the top stops at 220; a
  // page shorter than the view stays at 0.
  const std::int32_t lastTop = std::max(0, page_.PageRows() - shown);
  top_ = std::clamp(top_ + rows, 0, lastTop);
  Paint();
}

bool SimScrolling::ScrollAt(Point at, int notches) {
  if (!Inside(page_.view, at)) {
    notchesElsewhere_ += notches;
    return false;
  }
  notchesOnPage_ += notches;
  ScrollPageBy(notches * page_.rowsPerNotch);
  return true;
}

void SimScrolling::Paint() {
  const PixelRect& v = page_.view;
  const std::int32_t headerRows = page_.HeaderRows();
  for (std::int32_t y = 0; y < v.h; ++y) {
    const std::vector<Rgb>& source = y < headerRows ? page_.header : page_.page;
    const std::int32_t row = y < headerRows ? y : top_ + y - headerRows;
    // Rows past the end of the header or page keep what the screen already had, and a view
    // reaching off every monitor makes SetPixel throw.
    if (row >= RowsOf(source, v.w)) break;
    const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(v.w);
    for (std::int32_t x = 0; x < v.w; ++x) {
      screen_.SetPixel(v.x + x, v.y + y, source[first + static_cast<std::size_t>(x)]);
    }
  }
}

}  // namespace morrowlin::sim
