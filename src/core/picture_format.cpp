// SPDX-License-Identifier: MIT
#include "core/picture_format.h"

#include "core/text.h"

namespace morrowlin {

namespace {

constexpr const char* kPngExtension = ".png";
constexpr const char* kBitmapExtension = ".bmp";
constexpr const char* kPngConfigValue = "png";
constexpr const char* kBitmapConfigValue = "bmp";

}  // namespace

const char* ExtensionOf(PictureFormat format) {
  // Any format other than Png gets ".bmp".
  return format == PictureFormat::Png ? kPngExtension : kBitmapExtension;
}

PictureFormat FormatOfFileName(const std::string& name) {
  // "shot.PNG" is a PNG; "shot.jpg" and a name without an extension are bitmaps.
  return EndsWithIgnoringCase(name, kPngExtension) ? PictureFormat::Png : PictureFormat::Bitmap;
}

std::string FilterTypeExtension(const std::string& filter, int filterIndex) {
  if (filterIndex < 1) return {};
  // Pairs of fields: a type's name, then its pattern.
  std::size_t start = 0;
  // The pattern of type k is field 2k, so 2k-1 bars are skipped. For index 2 of
  // "Bitmap|*.bmp|PNG|*.png", three bars are skipped and start lands on "*.png".
  for (int field = 1; field < 2 * filterIndex; ++field) {
    start = filter.find('|', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // For the last field, find returns npos, so substr takes the rest of the filter.
  const std::string pattern = filter.substr(start, filter.find('|', start) - start);
  const std::size_t dot = pattern.find('.');
  // Only a plain "*.ext": "*.*" or a list of patterns names no one extension.
  if (pattern.rfind("*.", 0) != 0 || pattern.find_first_of("*?;", dot) != std::string::npos) {
    return {};
  }
  return pattern.substr(dot);
}

std::string NameWithTypeExtension(const std::string& name, const std::string& filter,
                                  int filterIndex) {
  // A dot anywhere in the last part counts as an extension, so "shot.v2" is kept as is.
  if (name.empty() || LastPathPart(name).find('.') != std::string::npos) return name;
  return name + FilterTypeExtension(filter, filterIndex);
}

PictureFormat FormatFromConfigValue(const std::string& value) {
  return EqualIgnoringCase(value, kPngConfigValue) ? PictureFormat::Png : PictureFormat::Bitmap;
}

const char* ConfigValueOf(PictureFormat format) {
  return format == PictureFormat::Png ? kPngConfigValue : kBitmapConfigValue;
}

}  // namespace morrowlin
