// SPDX-License-Identifier: MIT
// The pins' windows, as the shell asks for them; the real ones are in
// app/win32/pin_window.h, the tests record what is asked.
#pragma once

#include <cstddef>

#include "capture/pin/pin.h"

namespace morrowlin {

class PinWindows {
 public:
  virtual ~PinWindows() = default;
  // Shows `picture` at its own size with its top-left pixel at `topLeft`;
  // false (the log says why) when no window could be made.
  virtual bool Open(Picture picture, Point topLeft) = 0;
  virtual std::size_t Count() const = 0;
  // Closes every pin (关闭全部贴图, and the exit).
  virtual void CloseAll() = 0;
};

}  // namespace morrowlin
