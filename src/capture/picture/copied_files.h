// SPDX-License-Identifier: MIT
// Files copied in the file manager, for a pin: the first of them that is a
// picture the program can show. A file's kind is told by its first bytes,
// never by its name alone, so a renamed picture still pins and a text file
// named .png does not.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/picture/picture.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/image_decoder.h"
#include "platform/roles.h"

namespace morrowlin {

enum class PictureFileKind { NotAPicture, Bitmap, Png, Jpeg };

// How many first bytes of a file tell its kind.
inline constexpr std::size_t kPictureSignatureBytes = 8;

// The kind the first bytes of a file say it is.
PictureFileKind PictureFileKindOf(std::string_view start);

struct CopiedFilesPicture {
  // The picture of the first file that is one and could be read.
  std::optional<Picture> picture;
  // The file it came from.
  std::string file;
  // A file said it was a picture, but none could be read (damaged, larger
  // than kMaxPictureFileBytes or kMaxReadPixels, held by another program).
  bool unreadablePicture = false;
};

// Files that are missing, folders or no picture are passed over (the log
// says why); a file that cannot be opened counts as an unreadable picture
// when its name is a picture's (.bmp, .png, .jpg, .jpeg). BMP and PNG files are read by the
// program's own decoders, JPEG files by the system's, which is asked only for a JPEG file.
using CopiedFilesRoles = Roles<Files, ImageDecoder, Diagnostics>;
CopiedFilesPicture PictureFromCopiedFiles(CopiedFilesRoles roles,
                                          const std::vector<std::string>& files);

}  // namespace morrowlin
