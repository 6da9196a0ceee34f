/*
 * Tells picture file names by their ending, ignoring case: the bitmap extension, or a name whose
 * format reads as PNG.
 */
#include "capture/picture_file_name.h"

#include "core/picture_format.h"
#include "core/text.h"

namespace morrowlin {

bool IsBitmapFileName(const std::string& name) {
  return EndsWithIgnoringCase(name, ExtensionOf(PictureFormat::Bitmap));
}

bool IsPictureFileName(const std::string& name) {
  return IsBitmapFileName(name) || FormatOfFileName(name) == PictureFormat::Png;
}

}  // namespace morrowlin
