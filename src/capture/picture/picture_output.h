// SPDX-License-Identifier: MIT
// The one way a picture leaves the program, whatever made it (a capture with
// its marks, a pin, a direct capture): into a file the user names in the
// save dialog, onto the clipboard, or into a folder under a name of the
// program's. What came of it is returned; the shell tells the user. Every
// failure is also logged, each line starting with the caller's `logAs`
// ("save", "pin", "direct capture").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/picture/picture.h"
#include "capture/picture/picture_encoding.h"
#include "core/picture_format.h"
#include "core/ui_texts.h"
#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/image_encoder.h"
#include "platform/roles.h"

namespace morrowlin {

// ---- Through the save dialog ------------------------------------------------

// What writing a picture file takes; the save dialog takes the dialogs
// besides.
using PictureWriteRoles = Roles<Files, ImageEncoder, Diagnostics>;

// The capture folder is made at the start; one deleted since is made again,
// one level as then, before anything is written into it, so that what is
// about to be written is not lost. One that cannot be made is left to the
// write, which fails and is told.
void RemakeCaptureFolder(const std::string& folder, Roles<Files, Diagnostics> roles,
                         const char* logAs);
using PictureSaveRoles = Roles<Dialogs, Files, ImageEncoder, Diagnostics>;

enum class PictureSaveResult {
  Cancelled,  // the dialog was closed without a name
  Saved,
  NameTooLong,  // the name's last part is longer than the file system takes
  NotSaved,     // no name was left of the one typed, or it could not be encoded or written
};
struct PictureSaveOutcome {
  PictureSaveResult result = PictureSaveResult::Cancelled;
  // The file written, for Saved; the name that could not be, otherwise.
  std::string file;
  friend bool operator==(const PictureSaveOutcome&, const PictureSaveOutcome&) = default;
};

// What the save dialog came to: the file to write, under the name the file
// system will give it ("b.png." is stored as "b.png") and with the chosen
// type's extension where it has none; or, without one, how the save ends.
struct SaveChoice {
  std::optional<std::string> file;
  PictureSaveOutcome ended;
};
// `filter` offers the file types ("Name|*.ext|…"): the pictures' by
// default, a recording's GIF for a recording.
SaveChoice ChooseSaveFile(Roles<Dialogs, Diagnostics> roles, WindowHandle owner, const char* logAs,
                          const char* filter = kSaveFilter);

// Writes `picture` to `file` in the format its name ends in (BMP or PNG),
// whole or not at all, replacing a file of that name.
PictureSaveOutcome WriteChosenFile(PictureWriteRoles roles, const std::string& file,
                                   const Picture& picture, const char* logAs);

// The save dialog with the program's file types, then the write: the two
// above, for a picture that is at hand before the dialog opens.
PictureSaveOutcome SavePicture(PictureSaveRoles roles, WindowHandle owner, const Picture& picture,
                               const char* logAs);

// Hands a saved file to the program the user views pictures with, only when
// its name is a picture's: "shot.cmd" would be run as a program. The file
// stays saved either way; a refusal is logged.
void OpenSavedPicture(Roles<Dialogs, Diagnostics> roles, const std::string& file,
                      const char* logAs);

// ---- Onto the clipboard -----------------------------------------------------

using PictureCopyRoles = Roles<Clipboard, ImageEncoder, Diagnostics>;

// Empties the clipboard and puts the bitmap there with the same picture as a
// PNG beside it, which programs that read one take with better fidelity.
// Without a PNG (it could not be made) the bitmap alone still serves every
// program. NotPut when another program holds the clipboard.
ClipboardOutcome CopyPicture(PictureCopyRoles roles, WindowHandle owner, const Picture& picture,
                             const char* logAs);
// The same with a PNG already made (a PNG file's own bytes), so that the
// picture is not compressed a second time; none beside the bitmap when
// `png` is empty.
ClipboardOutcome CopyPictureWithPng(PictureCopyRoles roles, WindowHandle owner,
                                    const Picture& picture, const std::vector<std::uint8_t>& png,
                                    const char* logAs);

// ---- Into a folder ----------------------------------------------------------

// Where a picture goes in a folder: folder\name.ext, or, when a file of that
// name exists already (a capture earlier in the same second), the first free
// name with " (2)", " (3)", ... before the extension.
struct FolderFileName {
  std::string folder;
  std::string name;
  PictureFormat format = PictureFormat::Bitmap;
};
// The first such name that no file has now.
std::string FreeFileName(Files& files, const FolderFileName& where);

// How many names a write tries when each it found free is taken before it
// can make the file.
inline constexpr int kFolderNameAttempts = 100;

struct FolderWriteOutcome {
  PictureWrite written = PictureWrite::NotWritten;
  // The file written, or the last name that could not be; empty when the
  // picture could not be encoded.
  std::string file;
  bool Written() const { return written == PictureWrite::Written; }
};

// Makes the file under the name given, never over a file of that name
// (FileMaking::NewOnly): NameTaken when one exists.
using NewFileWriter = std::function<PictureWrite(const std::string& file)>;

// Writes a picture into the folder under the first free name. The name is
// taken by making the file, whole or not at all: one that another program
// makes after it was found free is passed over, never replaced. `write`
// makes the file from wherever the caller holds the picture (a grab is
// written from the system's own bitmap, never copied whole first).
FolderWriteOutcome WriteIntoFolder(Roles<Files, Diagnostics> roles, const FolderFileName& where,
                                   const NewFileWriter& write, const char* logAs);

// The same for a picture held as a bitmap file. With `png`, a PNG file's
// bytes are kept there as written, for a caller that puts them on the
// clipboard too.
FolderWriteOutcome WritePictureIntoFolder(PictureWriteRoles roles, const FolderFileName& where,
                                          const Picture& picture, const char* logAs,
                                          std::vector<std::uint8_t>* png = nullptr);

}  // namespace morrowlin
