// SPDX-License-Identifier: MIT
// A recording's windows as the shell asks for them: the border around the
// rectangle and the bar with the time and its buttons. The real ones are in
// app/win32/recording_windows_win32.h; the tests record what is asked.
#pragma once

#include <cstdint>
#include <string>

#include "core/handles.h"

namespace morrowlin {

class RecordingView {
 public:
  virtual ~RecordingView() = default;
  // The bar: the owner of the save dialog and of any message.
  virtual WindowHandle Window() = 0;
  // While it records: the time so far.
  virtual void ShowElapsed(std::int64_t elapsedMs) = 0;
  // Once stopped: what was recorded (and why it stopped, when by itself),
  // with 保存, 复制 and 取消 offered in place of 停止.
  virtual void ShowFinished(const std::string& facts) = 0;
  // The border and the bar go.
  virtual void Close() = 0;
};

}  // namespace morrowlin
