// SPDX-License-Identifier: MIT
// The simulated scrolling: a page taller than its view, shown on the
// simulated screen below a header that never moves, which the wheel moves by
// a fixed number of rows a notch, as a window of a real program would.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_types.h"
#include "platform/scrolling.h"
#include "platform/sim/sim_screen.h"

namespace morrowlin::sim {

// A page and where it shows: `view` on the screen (desktop pixels), its top
// `header.size() / view.w` rows the header, the rest the page from the row
// scrolled to. Both are rows of view.w colours, top first.
struct ScrollingPage {
  PixelRect view;
  std::vector<Rgb> header;
  std::vector<Rgb> page;
  std::int32_t rowsPerNotch = 0;

  std::int32_t HeaderRows() const;
  std::int32_t PageRows() const;
};

class SimScrolling : public virtual Scrolling {
 public:
  explicit SimScrolling(SimScreen& screen) : screen_(screen) {}

  // Shows `page` from its top; the wheel moves it from now on.
  void ShowPage(ScrollingPage page);
  // Moves the page by `rows` (positive: towards its end), as the user's
  // scrollbar would, no further than its ends, and paints it.
  void ScrollPageBy(std::int32_t rows);
  // The page's row shown first below the header.
  std::int32_t PageTop() const { return top_; }
  // The notches that reached the page, and those sent anywhere else.
  int NotchesOnPage() const { return notchesOnPage_; }
  int NotchesElsewhere() const { return notchesElsewhere_; }

  bool ScrollAt(Point at, int notches) override;

 private:
  void Paint();

  SimScreen& screen_;
  ScrollingPage page_;
  std::int32_t top_ = 0;
  int notchesOnPage_ = 0;
  int notchesElsewhere_ = 0;
};

}  // namespace morrowlin::sim
