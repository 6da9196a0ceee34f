// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/arrow_head.h"

namespace morrowlin {
namespace {

// Checks both coordinates to within 1e-9 and tags any failure with the case's name, so the failing
// row of the table can be found.
void ExpectNear(PlanePoint actual, PlanePoint expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// Across these cases the head is 6, 9 and 12 long and 6, 8 and 10 across for widths 0, 1 and 2. In
// the slope case the unit direction is (0.6, 0.8), so the base is the tip less 6 of it, (26.4,
// 35.2). The corners lie 3 to either side along (-0.8, 0.6), at (24, 37) and (28.8, 33.4).
TEST(ArrowShape, TheHeadSitsAtTheTipAcrossTheLineAndNeverReachesPastTheTail) {
  const struct {
    const char* what;
    PlanePoint tail, tip;
    int width;
    double head;
    PlanePoint base, left, right;
  } cases[] = {
      // Width 2: a head 12 long and 10 across.
      {"to the right", {10, 50}, {50, 50}, 2, 12, {38, 50}, {38, 55}, {38, 45}},
      {"upwards", {0, 40}, {0, 0}, 2, 12, {0, 12}, {5, 12}, {-5, 12}},
      // A 3-4-5 line at width 0: 6 long and 6 across.
      {"along a slope", {0, 0}, {30, 40}, 0, 6, {26.4, 35.2}, {24, 37}, {28.8, 33.4}},
      // Shorter than its head: the base is the tail.
      {"shorter than its head", {0, 0}, {5, 0}, 2, 5, {0, 0}, {0, 5}, {0, -5}},
      {"half a pixel off the corners",
       {0.5, 0.5},
       {40.5, 0.5},
       1,
       9,
       {31.5, 0.5},
       {31.5, 4.5},
       {31.5, -3.5}},
  };
  for (const auto& c : cases) {
    const auto arrow = ShapeArrow(c.tail, c.tip, c.width);
    ASSERT_TRUE(arrow.has_value()) << c.what;
    EXPECT_NEAR(arrow->head, c.head, 1e-9) << c.what;
    ExpectNear(arrow->tip, c.tip, c.what);
    ExpectNear(arrow->tail, c.tail, c.what);
    ExpectNear(arrow->base, c.base, c.what);
    // Corner 0 is to the left of the direction of travel: going right it has the larger y, going
    // up the larger x.
    ExpectNear(arrow->corners[0], c.left, c.what);
    ExpectNear(arrow->corners[1], c.right, c.what);
  }
}

// When tail and tip are equal there is no direction to build on, so there is no shape at all.
TEST(ArrowShape, AnArrowOfNoLengthHasNoShape) {
  EXPECT_FALSE(ShapeArrow({7, 7}, {7, 7}, 3).has_value());
}

}  // namespace
}  // namespace morrowlin
