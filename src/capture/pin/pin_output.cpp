// SPDX-License-Identifier: MIT
#include "capture/pin/pin_output.h"

#include <cstdint>
#include <vector>

#include "capture/picture/picture_encoding.h"
#include "capture/picture/picture_file_name.h"
#include "core/picture_format.h"
#include "core/temporary_name.h"
#include "core/ui_texts.h"

namespace morrowlin {

ClipboardOutcome CopyPinPicture(Desktop& desktop, WindowHandle owner, const Picture& picture) {
  // A PNG copy goes onto the clipboard beside the bitmap when one can be made; otherwise an empty
  // vector is passed in its place.
  const auto png = desktop.EncodePng(picture.bitmapFile);
  if (!png) desktop.Log("pin: no PNG could be made; the bitmap goes on the clipboard alone");
  const ClipboardOutcome outcome = desktop.PutBitmapOnClipboard(
      owner, picture.bitmapFile, png.value_or(std::vector<std::uint8_t>{}));
  if (outcome == ClipboardOutcome::NotPut) desktop.Log("pin: the clipboard could not be had");
  return outcome;
}

PinSaveOutcome SavePinPicture(Desktop& desktop, WindowHandle owner, const Picture& picture) {
  const SaveDialogAnswer answer = desktop.ShowSaveDialog(owner, kSaveFilter);
  // An empty name means the dialog gave no file, so a default outcome is returned.
  if (answer.name.empty()) return {};
  // The format follows the name the file system will give the file.
  const std::string stored = NameAsStored(answer.name);
  // A stored name that is empty or ends in a separator names no file, so nothing is written.
  if (stored.empty() || stored.back() == '\\' || stored.back() == '/') {
    desktop.Log("pin: no file name is left of \"" + answer.name + "\"");
    return {PinSaveResult::NotSaved, answer.name};
  }
  // The chosen filter's extension is added only when the stored name has none, and the format is
  // then read from the final name.
  const std::string name = NameWithTypeExtension(stored, kSaveFilter, answer.filterIndex);
  if (LastPartTooLong(name)) {
    desktop.Log("pin: the file name is too long: " + name);
    return {PinSaveResult::NotSaved, name};
  }
  // A taken name and a failed write are logged and reported alike.
  switch (WritePictureFile(desktop, desktop, name, FormatOfFileName(name), picture.bitmapFile)) {
    case PictureWrite::Written:
      break;
    case PictureWrite::NotEncoded:
      desktop.Log("pin: the picture could not be encoded for " + name);
      return {PinSaveResult::NotSaved, name};
    case PictureWrite::NotWritten:
    case PictureWrite::NameTaken:
      desktop.Log("pin: could not write " + name);
      return {PinSaveResult::NotSaved, name};
  }
  return {PinSaveResult::Saved, name};
}

}  // namespace morrowlin
