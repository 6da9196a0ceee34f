// SPDX-License-Identifier: MIT
// Wheel input as Windows takes it: a wheel message posted to the window
// under a point, which scrolls it as the user's wheel would without moving
// the pointer.
#pragma once

#include "platform/scrolling.h"

namespace morrowlin::win32 {

class Win32Scrolling : public virtual Scrolling {
 public:
  bool ScrollAt(Point at, int notches) override;
};

}  // namespace morrowlin::win32
