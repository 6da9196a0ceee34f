// SPDX-License-Identifier: MIT
// The recording's windows as the overlay and the main window ask for them;
// the real ones are in app/win32/recording_windows_win32.h.
#pragma once

#include "core/pixel_types.h"

namespace morrowlin {

class RecordingWindows {
 public:
  virtual ~RecordingWindows() = default;
  // Shows the border and the bar and starts recording `region` once the
  // overlay has gone; false (the log says why) when a recording is open
  // already or no window could be made.
  virtual bool Start(const PixelRect& region) = 0;
  // A recording is being taken (not yet stopped).
  virtual bool Recording() const = 0;
  // Its bar is open: recording, or stopped and waiting for 保存, 复制 or 取消.
  virtual bool Open() const = 0;
  // Stops it, as 停止 does (the first hotkey while it records).
  virtual void Stop() = 0;
  // The exit: ends whatever is open, keeping what was recorded in the
  // capture folder.
  virtual void CloseForExit() = 0;
};

}  // namespace morrowlin
