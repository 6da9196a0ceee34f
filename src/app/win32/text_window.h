// SPDX-License-Identifier: MIT
// The 文字识别 windows: each opens at once beside the rectangle or pin it
// reads, says 正在识别… while the program's worker reads (the window stays
// responsive), then shows the text in an edit box the user can correct,
// with 复制 and 关闭; Esc closes it. The worker and the engine are made on
// the first use and kept until the program ends.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "capture/text/text_reader.h"
#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "platform/text_recognition.h"
#include "shell/text_windows.h"

namespace morrowlin::win32 {

class Win32TextWindows : public TextWindows {
 public:
  using TextRoles = Roles<Screen, Clipboard, Dialogs, Diagnostics>;
  Win32TextWindows(HINSTANCE instance, TextRoles roles, TextRecognition& recognition);
  Win32TextWindows(const Win32TextWindows&) = delete;
  Win32TextWindows& operator=(const Win32TextWindows&) = delete;
  // Closes the windows, then ends the worker.
  ~Win32TextWindows() override;

  bool Open(Picture picture, PixelRect beside) override;

  // The keys of a 文字识别 window: Esc in any part of it closes it, Tab goes
  // from control to control; true when `message` was such a key and is
  // handled.
  static bool HandleKey(MSG& message);

  struct TextWindow;

 private:
  void ForgetClosed();

  HINSTANCE instance_;
  TextRoles roles_;
  TextRecognition& recognition_;
  std::optional<TextReader> reader_;
  std::vector<std::unique_ptr<TextWindow>> windows_;
};

}  // namespace morrowlin::win32
