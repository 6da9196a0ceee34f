/*
 * Takes a pin's bitmap out either onto the clipboard, with a PNG encoding beside it when one can
 * be made, or into a file the user names in the save dialog, encoded in the format that file's
 * name ends in. Each failure is logged through the desktop and reported in the returned outcome;
 * nothing here shows it to the user.
 */
#include "capture/pin_output.h"

#include <cstdint>
#include <vector>

#include "capture/picture_encoding.h"
#include "core/picture_format.h"
#include "core/ui_texts.h"

namespace morrowlin {

ClipboardOutcome CopyPinPicture(Desktop& desktop, WindowHandle owner, const PinPicture& picture) {
  const auto png = desktop.EncodePng(picture.bitmapFile);
  if (!png) desktop.Log("pin: no PNG could be made; the bitmap goes on the clipboard alone");
  // When no PNG could be made, an empty vector is passed, so the copy still goes ahead with the
  // bitmap alone instead of failing.
  const ClipboardOutcome outcome = desktop.PutBitmapOnClipboard(
      owner, picture.bitmapFile, png.value_or(std::vector<std::uint8_t>{}));
  if (outcome == ClipboardOutcome::NotPut) desktop.Log("pin: the clipboard could not be had");
  return outcome;
}

PinSaveOutcome SavePinPicture(Desktop& desktop, WindowHandle owner, const PinPicture& picture) {
  const SaveDialogAnswer answer = desktop.ShowSaveDialog(owner, kSaveFilter);
  // An empty name means the dialog was dismissed; the default outcome is Cancelled with an empty
  // file.
  if (answer.name.empty()) return {};
  // The name is adjusted by the filter entry picked, so the format read back from its ending on
  // the next line matches what the user chose.
  const std::string name = NameWithTypeExtension(answer.name, kSaveFilter, answer.filterIndex);
  const auto file = EncodePicture(desktop, FormatOfFileName(name), picture.bitmapFile);
  if (!file) {
    desktop.Log("pin: the picture could not be encoded for " + name);
    return {PinSaveResult::NotSaved, name};
  }
  if (!desktop.WriteWholeFile(name, *file)) {
    desktop.Log("pin: could not write " + name);
    return {PinSaveResult::NotSaved, name};
  }
  return {PinSaveResult::Saved, name};
}

}  // namespace morrowlin
