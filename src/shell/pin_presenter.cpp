// SPDX-License-Identifier: MIT
#include "shell/pin_presenter.h"

#include <optional>

#include "capture/grab/monitor_layout.h"
#include "capture/picture/clipboard_picture.h"
#include "core/ui_texts.h"
#include "shell/notices.h"

namespace morrowlin {

namespace {

// Read lands here only when the read came back Read without a picture, and is told like NoPicture.
const char* NotPinnedText(ClipboardPictureOutcome outcome) {
  switch (outcome) {
    case ClipboardPictureOutcome::ClipboardHeld:
      return kClipboardHeldText;
    case ClipboardPictureOutcome::Unreadable:
      return kUnreadablePictureOnClipboardText;
    case ClipboardPictureOutcome::Read:
    case ClipboardPictureOutcome::NoPicture:
      break;
  }
  return kNoPictureOnClipboardText;
}

}  // namespace

bool PinClipboardPicture(const ProgramState& state, PinClipboardRoles roles, PinWindows& pins) {
  ClipboardPictureResult read = ReadPictureForPin(roles, state.Windows.MainWindow);
  // Both checks are needed: an outcome of Read that carries no picture is still refused, with the
  // no-picture text.
  if (read.outcome != ClipboardPictureOutcome::Read || !read.picture) {
    ShowNotice(state.Tray, roles, BalloonIcon::Warning, kNotPinnedTitle,
               NotPinnedText(read.outcome));
    return false;
  }
  // The pin goes on the monitor nearest the pointer; with no monitor listed its top-left falls
  // back to Point{0, 0}.
  const std::optional<MonitorInfo> monitor =
      MonitorNearest(roles.Get<Screen>().Monitors(), roles.Get<Tray>().GetCursorPos());
  const Point at = monitor ? PinPlaceOnMonitor(read.picture->size, *monitor) : Point{0, 0};
  // The result is the pin windows' own: false when no window could be made, even though the
  // picture was read.
  return pins.Open(std::move(*read.picture), at);
}

void TellPinCopy(MessageRoles roles, WindowHandle pin, ClipboardOutcome outcome) {
  // Only a copy that was not put on the clipboard is told; every other outcome passes silently.
  if (outcome != ClipboardOutcome::NotPut) return;
  ShowMessage(roles, pin, kClipboardHeldText, kPromptTitle, os::MbOk | os::MbIconWarning);
}

void TellPinSave(const TrayState& tray, PinSaveTellingRoles roles, WindowHandle pin,
                 const PictureSaveOutcome& outcome) {
  // A save is told in a balloon naming the file; a failure goes in a message box over the pin; a
  // cancelled dialog says nothing.
  switch (outcome.result) {
    case PictureSaveResult::Saved:
      ShowNotice(tray, roles, BalloonIcon::Info, kCaptureSavedTitle, outcome.file);
      return;
    // A name too long is told as any other file that could not be saved.
    case PictureSaveResult::NameTooLong:
    case PictureSaveResult::NotSaved:
      ShowMessage(roles, pin, kFileNotSavedText, kPromptTitle, os::MbOk | os::MbIconWarning);
      return;
    case PictureSaveResult::Cancelled:
      return;
  }
}

}  // namespace morrowlin
