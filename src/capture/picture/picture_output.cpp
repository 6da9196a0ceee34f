// SPDX-License-Identifier: MIT
#include "capture/picture/picture_output.h"

#include "capture/picture/picture_file_name.h"
#include "core/temporary_name.h"
#include "core/ui_texts.h"

namespace morrowlin {

namespace {

// With `logAs` "save" a line reads "save: could not write C:\a.png".
void Log(Diagnostics& diagnostics, const char* logAs, const std::string& line) {
  diagnostics.Log(std::string(logAs) + ": " + line);
}

}  // namespace

SaveChoice ChooseSaveFile(Roles<Dialogs, Diagnostics> roles, WindowHandle owner, const char* logAs,
                          const char* filter) {
  const SaveDialogAnswer answer = roles.Get<Dialogs>().ShowSaveDialog(owner, filter);
  // An empty name means the dialog was closed; the default SaveChoice has no file and a Cancelled
  // outcome.
  if (answer.name.empty()) return {};
  // The format and the opening follow the name the file system will give
  // the file, not the one as typed.
  const std::string stored = NameAsStored(answer.name);
  // A name of dots alone trims down to its folder and ends in a separator, so no file name is
  // left; the outcome keeps the name as typed.
  if (stored.empty() || stored.back() == '\\' || stored.back() == '/') {
    Log(roles.Get<Diagnostics>(), logAs, "no file name is left of \"" + answer.name + "\"");
    return {std::nullopt, {PictureSaveResult::NotSaved, answer.name}};
  }
  // The length is checked only after the chosen type's extension is added, since the extension
  // counts toward the last part.
  std::string name = NameWithTypeExtension(stored, filter, answer.filterIndex);
  if (LastPartTooLong(name)) {
    Log(roles.Get<Diagnostics>(), logAs, "the file name is too long: " + name);
    return {std::nullopt, {PictureSaveResult::NameTooLong, std::move(name)}};
  }
  return {std::move(name), {}};
}

PictureSaveOutcome WriteChosenFile(PictureWriteRoles roles, const std::string& file,
                                   const Picture& picture, const char* logAs) {
  // The format follows the name's ending, and the write uses the default Replace; a NameTaken
  // result is logged the same way as a failed write.
  switch (WritePictureFile(roles, file, FormatOfFileName(file), picture.bitmapFile)) {
    case PictureWrite::Written:
      return {PictureSaveResult::Saved, file};
    case PictureWrite::NotEncoded:
      Log(roles.Get<Diagnostics>(), logAs, "the picture could not be encoded for " + file);
      break;
    case PictureWrite::NotWritten:
    case PictureWrite::NameTaken:
      Log(roles.Get<Diagnostics>(), logAs, "could not write " + file);
      break;
  }
  return {PictureSaveResult::NotSaved, file};
}

PictureSaveOutcome SavePicture(PictureSaveRoles roles, WindowHandle owner, const Picture& picture,
                               const char* logAs) {
  const SaveChoice choice = ChooseSaveFile(roles, owner, logAs);
  // Without a file, the dialog's ending (Cancelled, NotSaved or NameTooLong) is returned as it is
  // and nothing is written.
  if (!choice.file) return choice.ended;
  return WriteChosenFile(roles, *choice.file, picture, logAs);
}

void OpenSavedPicture(Roles<Dialogs, Diagnostics> roles, const std::string& file,
                      const char* logAs) {
  // A name that is not a picture's is passed over without a log line.
  if (!IsPictureFileName(file)) return;
  if (const SystemResult opened = roles.Get<Dialogs>().ShellExecuteOpen(file); !opened.done) {
    Log(roles.Get<Diagnostics>(), logAs, file + " could not be opened: " + opened.reason);
  }
}

ClipboardOutcome CopyPicture(PictureCopyRoles roles, WindowHandle owner, const Picture& picture,
                             const char* logAs) {
  // A failed encoding does not stop the copy: an empty vector stands for "no PNG" in
  // CopyPictureWithPng.
  auto png = roles.Get<ImageEncoder>().EncodePng(picture.bitmapFile);
  if (!png) {
    Log(roles.Get<Diagnostics>(), logAs,
        "no PNG could be made; the bitmap goes on the clipboard alone");
  }
  return CopyPictureWithPng(roles, owner, picture, png.value_or(std::vector<std::uint8_t>{}),
                            logAs);
}

ClipboardOutcome CopyPictureWithPng(PictureCopyRoles roles, WindowHandle owner,
                                    const Picture& picture, const std::vector<std::uint8_t>& png,
                                    const char* logAs) {
  const ClipboardOutcome outcome =
      roles.Get<Clipboard>().PutBitmapOnClipboard(owner, picture.bitmapFile, png);
  if (outcome == ClipboardOutcome::NotPut) {
    Log(roles.Get<Diagnostics>(), logAs, "the clipboard could not be had");
  } else if (!png.empty() && outcome == ClipboardOutcome::BitmapOnly) {
    Log(roles.Get<Diagnostics>(), logAs,
        "the clipboard did not take the PNG; the bitmap is there alone");
  }
  return outcome;
}

std::string FreeFileName(Files& files, const FolderFileName& where) {
  const std::string stem = where.folder + "\\" + where.name;
  const std::string extension = ExtensionOf(where.format);
  std::string name = stem + extension;
  // Numbering starts at 2, so the first clash gives "name (2).png". The loop has no limit of its
  // own and runs until PathExists reports a name as free.
  for (int copy = 2; files.PathExists(name); ++copy) {
    name = stem + " (" + std::to_string(copy) + ")";
    name += extension;
  }
  return name;
}

FolderWriteOutcome WriteIntoFolder(Roles<Files, Diagnostics> roles, const FolderFileName& where,
                                   const NewFileWriter& write, const char* logAs) {
  // Starting at NameTaken makes the loop run at least once. A free name is looked for again each
  // time, because a name found free may have been taken before the write.
  FolderWriteOutcome outcome{PictureWrite::NameTaken, {}};
  for (int attempt = 0; attempt < kFolderNameAttempts && outcome.written == PictureWrite::NameTaken;
       ++attempt) {
    outcome.file = FreeFileName(roles.Get<Files>(), where);
    outcome.written = write(outcome.file);
  }
  switch (outcome.written) {
    case PictureWrite::Written:
      break;
    case PictureWrite::NotEncoded:
      Log(roles.Get<Diagnostics>(), logAs, "the picture could not be encoded");
      // Only an encoding failure clears the name; a failed write keeps the last name tried, and
      // the log line names it.
      outcome.file.clear();
      break;
    case PictureWrite::NotWritten:
    case PictureWrite::NameTaken:
      Log(roles.Get<Diagnostics>(), logAs, "could not write " + outcome.file);
      break;
  }
  return outcome;
}

FolderWriteOutcome WritePictureIntoFolder(PictureWriteRoles roles, const FolderFileName& where,
                                          const Picture& picture, const char* logAs,
                                          std::vector<std::uint8_t>* png) {
  return WriteIntoFolder(
      roles, where,
      [&](const std::string& file) {
        // NewOnly makes a name taken since FreeFileName come back as NameTaken, so WriteIntoFolder
        // tries another name instead of replacing that file.
        return WritePictureFile(roles, file, where.format, picture.bitmapFile, FileMaking::NewOnly,
                                png);
      },
      logAs);
}

void RemakeCaptureFolder(const std::string& folder, Roles<Files, Diagnostics> roles,
                         const char* logAs) {
  Files& files = roles;
  // A folder that exists, or one that cannot be made, is left as it is without a log line; only a
  // folder that was gone and is made again gets logged.
  if (files.PathExists(folder) || !files.MakeDirectory(folder)) return;
  roles.Get<Diagnostics>().Log(std::string(logAs) + ": the capture folder " + folder +
                               " was gone and is made again");
}

}  // namespace morrowlin
