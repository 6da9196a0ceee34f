// SPDX-License-Identifier: MIT
// Where a box centred on a rectangle stands when it must stay on a monitor.
#include <gtest/gtest.h>

#include "core/geometry.h"

namespace morrowlin {
namespace {

TEST(CentredOver, ABoxStandsOnTheRectangleAndStaysWholeOnItsMonitor) {
  // A monitor left of the primary one, as the second monitor often is.
  constexpr PixelRect kLeftMonitor{-1280, 0, 1280, 984};
  constexpr PixelSize kBox{300, 150};
  struct Case {
    const char* name;
    PixelRect over;
    PixelRect expected;
  };
  const Case cases[] = {
      {"centred on the rectangle", {-1000, 300, 400, 200}, {-950, 325, 300, 150}},
      {"a rectangle smaller than the box", {-700, 500, 1, 1}, {-849, 426, 300, 150}},
      {"kept off the left edge", {-1280, 400, 20, 20}, {-1280, 335, 300, 150}},
      {"kept off the right edge, not onto the next monitor",
       {-30, 400, 30, 30},
       {-300, 340, 300, 150}},
      {"kept above the task bar", {-600, 950, 40, 34}, {-730, 834, 300, 150}},
      {"kept below the top", {-600, 0, 40, 10}, {-730, 0, 300, 150}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentredOver(kBox, c.over, kLeftMonitor), c.expected) << c.name;
  // On a monitor smaller than the box, its top-left corner (the title and
  // its text) stays on it.
  EXPECT_EQ(CentredOver(PixelSize{800, 600}, PixelRect{0, 0, 100, 100}, PixelRect{0, 0, 640, 480}),
            (PixelRect{0, 0, 800, 600}));
}

}  // namespace
}  // namespace morrowlin
