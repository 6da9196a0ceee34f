// SPDX-License-Identifier: MIT
// The 文字识别 windows, as the shell asks for them: each reads a picture's
// text on the program's worker and shows it (app/win32/text_window.h).
#pragma once

#include "capture/picture/picture.h"
#include "core/pixel_types.h"

namespace morrowlin {

class TextWindows {
 public:
  virtual ~TextWindows() = default;
  // Opens a window beside `beside` (desktop pixels: the rectangle or the
  // pin the picture came from) that reads `picture`'s text; false (the log
  // says why) when no window could be made.
  virtual bool Open(Picture picture, PixelRect beside) = 0;
};

}  // namespace morrowlin
