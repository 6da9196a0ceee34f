// SPDX-License-Identifier: MIT
// The 文字识别 window's logic: 正在识别… until the reading is in, then the
// text in a box the user can correct, or why there is none; 复制 puts the
// box's text on the clipboard as Unicode text.
#pragma once

#include <string>
#include <vector>

#include "capture/text/text_reading.h"
#include "core/handles.h"
#include "core/pixel_types.h"
#include "platform/clipboard.h"

namespace morrowlin {

struct TextResultView {
  std::string text;          // what the box shows
  bool editable = false;     // the box holds the text read
  bool copyEnabled = false;  // there is text to copy
  friend bool operator==(const TextResultView&, const TextResultView&) = default;
};

enum class TextCopyOutcome { kCopied, kNothingToCopy, kClipboardHeld };

class TextResult {
 public:
  TextResult();

  // The reading came in; one that comes after the first is left alone.
  void Finish(const TextReading& reading);
  bool Finished() const { return finished_; }
  const TextResultView& View() const { return view_; }

  // Puts `boxText` (the box as the user left it) on the clipboard.
  TextCopyOutcome Copy(Clipboard& clipboard, WindowHandle owner, const std::string& boxText) const;

 private:
  bool finished_ = false;
  TextResultView view_;
};

// The window's size at 96 dpi, and the room left between it and what it reads.
inline constexpr PixelSize kTextWindowSize{480, 320};
inline constexpr int kTextWindowGap = 8;

// Where a window of `size` stands beside `beside`: on the monitor that holds
// most of `beside` (the primary one when none does), to its right when it
// fits there, else to its left, else over it at the monitor's right edge;
// its top level with `beside`'s, kept on the monitor.
PixelRect TextWindowPlace(const PixelRect& beside, PixelSize size,
                          const std::vector<MonitorInfo>& monitors);

// The words a user reads for a reading that holds no text.
std::string TextReadingMessage(const TextReading& reading);

}  // namespace morrowlin
