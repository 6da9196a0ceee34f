// SPDX-License-Identifier: MIT
#include "capture/picture/clipboard_picture.h"

#include <string>
#include <utility>

#include "capture/picture/copied_files.h"
#include "capture/picture/picture_decode.h"

namespace morrowlin {

ClipboardPictureResult ReadPictureForPin(ClipboardPictureRoles roles, WindowHandle owner) {
  // Each role is reached by binding the Roles bundle to that role's reference.
  Diagnostics& diagnostics = roles;
  const ClipboardPictureData data = roles.Get<Clipboard>().ReadPictureFromClipboard(owner);
  // When the clipboard cannot be opened, no form is tried and ClipboardHeld is returned.
  if (!data.opened) {
    diagnostics.Log("pin: the clipboard is held by another program");
    return {ClipboardPictureOutcome::ClipboardHeld, std::nullopt, ClipboardPictureForm::Bitmap};
  }
  if (data.dib) {
    // A bitmap that fails to decode is only logged, and reading falls through to the PNG and then
    // to the copied files.
    if (auto picture = PictureFromDib(*data.dib)) {
      return {ClipboardPictureOutcome::Read, std::move(picture), ClipboardPictureForm::Bitmap};
    }
    diagnostics.Log("pin: the clipboard's bitmap (" + std::to_string(data.dib->size()) +
                    " bytes) is in a form that is not read");
  }
  if (data.png) {
    if (auto picture = PictureFromPng(*data.png)) {
      return {ClipboardPictureOutcome::Read, std::move(picture), ClipboardPictureForm::Png};
    }
    diagnostics.Log("pin: the clipboard's PNG (" + std::to_string(data.png->size()) +
                    " bytes) could not be read");
  }
  // This records whether a copied file was a picture, or was named as one, that could not be read;
  // it makes the outcome Unreadable rather than NoPicture.
  bool unreadableFile = false;
  if (!data.files.empty()) {
    CopiedFilesPicture copied = PictureFromCopiedFiles(roles, data.files);
    if (copied.picture) {
      return {ClipboardPictureOutcome::Read, std::move(copied.picture),
              ClipboardPictureForm::CopiedFile};
    }
    unreadableFile = copied.unreadablePicture;
  }
  // A picture that is there but cannot be read is not "no picture": the
  // user would look for it on the clipboard and find it.
  const bool there = data.dib.has_value() || data.png.has_value() || unreadableFile;
  // On every outcome but Read, form holds Bitmap only as its default value; nothing was read from
  // it.
  return {there ? ClipboardPictureOutcome::Unreadable : ClipboardPictureOutcome::NoPicture,
          std::nullopt, ClipboardPictureForm::Bitmap};
}

}  // namespace morrowlin
