#include "capture/picture_file_name.h"

#include <algorithm>
#include <cctype>

#include "capture/picture_format.h"

namespace morrowlin {

bool IsBitmapFileName(const std::string& name) {
  static constexpr char kExtension[] = ".bmp";
  constexpr std::size_t length = sizeof kExtension - 1;
  if (name.size() <= length) return false;
  return std::equal(name.end() - length, name.end(), kExtension, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

bool IsPictureFileName(const std::string& name) {
  return IsBitmapFileName(name) || FormatOfFileName(name) == PictureFormat::Png;
}

}  // namespace morrowlin
