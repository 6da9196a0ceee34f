// SPDX-License-Identifier: MIT
#include "capture/picture/picture_file_name.h"

#include "core/picture_format.h"
#include "core/text.h"

namespace morrowlin {

// A bitmap name is matched on its extension directly, a PNG one through FormatOfFileName; either
// one makes the name openable.
bool IsPictureFileName(const std::string& name) {
  return EndsWithIgnoringCase(name, ExtensionOf(PictureFormat::Bitmap)) ||
         FormatOfFileName(name) == PictureFormat::Png;
}

std::string NameAsStored(const std::string& name) {
  // Trimming stops where the last part starts: "C:\shots\a.png. " gives "C:\shots\a.png", and
  // "C:\shots\.." gives "C:\shots\".
  const std::size_t start = name.size() - LastPathPart(name).size();
  std::size_t end = name.size();
  while (end > start && (name[end - 1] == '.' || name[end - 1] == ' ')) --end;
  return name.substr(0, end);
}

}  // namespace morrowlin
