// SPDX-License-Identifier: MIT
// The scrolling role: wheel input sent to whatever window lies at a point of
// the screen, as the long capture's 自动滚动 moves the page it takes.
#pragma once

#include "core/pixel_types.h"

namespace morrowlin {

class Scrolling {
 public:
  virtual ~Scrolling() = default;

  // Turns the wheel by `notches` notches (positive: towards the end of the
  // page, as the wheel turned towards the user) over the window at `at`
  // (desktop pixels), as if the pointer stood there; the pointer stays where
  // it is. False when no window lies there or the input could not be sent.
  virtual bool ScrollAt(Point at, int notches) = 0;
};

}  // namespace morrowlin
