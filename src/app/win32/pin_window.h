// SPDX-License-Identifier: MIT
// The pins' real windows: borderless, above every other window, without a
// taskbar button, each over its Pin model (capture/pin.h). The program owns
// them through this list, which closes them all at the exit.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/program_state.h"
#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/image_encoder.h"
#include "platform/roles.h"
#include "platform/tray.h"
#include "shell/pin_windows.h"
#include "shell/text_windows.h"

namespace morrowlin::win32 {

class Win32PinWindows : public PinWindows {
 public:
  // What a pin's copy and save use, and what tells the user about them.
  using PinRoles = Roles<Tray, Dialogs, Files, Clipboard, ImageEncoder, Diagnostics>;
  // `tray` is where a saved pin's balloon shows.
  Win32PinWindows(PinRoles roles, const TrayState& tray);
  Win32PinWindows(const Win32PinWindows&) = delete;
  Win32PinWindows& operator=(const Win32PinWindows&) = delete;
  ~Win32PinWindows() override;

  bool Open(Picture picture, Point topLeft) override;
  std::size_t Count() const override;
  void CloseAll() override;
  // Where a pin's 文字识别 reads its picture; none, nothing is read.
  void SetTextWindows(TextWindows* texts) { texts_ = texts; }

  // One pin's window and its model; defined with the window procedure.
  struct PinWindow;

 private:
  // Drops the records of windows already destroyed. Never called from a
  // pin's own procedure, which may still be using its record.
  void ForgetClosed();

  PinRoles roles_;
  const TrayState& tray_;
  TextWindows* texts_ = nullptr;
  std::vector<std::unique_ptr<PinWindow>> windows_;
};

}  // namespace morrowlin::win32
