// SPDX-License-Identifier: MIT
// The 文字识别 window's logic: 正在识别… until the reading is in, then the
// text in a box the user can correct, or why there is none; 复制 puts the
// box's text on the clipboard as Unicode text.
#pragma once

#include <string>

#include "capture/text/text_reading.h"
#include "core/handles.h"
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

// The words a user reads for a reading that holds no text.
std::string TextReadingMessage(const TextReading& reading);

}  // namespace morrowlin
