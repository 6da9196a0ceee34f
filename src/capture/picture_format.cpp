/*
 * Maps picture formats to and from file extensions and configuration values, and finds the
 * extension a save dialog's filter gives for a chosen type. Matching ignores case, and anything
 * not recognised as PNG falls back to bitmap, so a name or value always yields a format.
 * FilterTypeExtension and NameWithTypeExtension work together to add the chosen type's extension
 * to a name that has none.
 */
#include "capture/picture_format.h"

#include <algorithm>
#include <cctype>

namespace morrowlin {

namespace {

constexpr const char* kPngExtension = ".png";
constexpr const char* kBitmapExtension = ".bmp";
constexpr const char* kPngConfigValue = "png";
constexpr const char* kBitmapConfigValue = "bmp";

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The last part of a path: what follows its last separator.
std::string LastPart(const std::string& name) {
  const std::size_t separator = name.find_last_of("\\/");
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

}  // namespace

const char* ExtensionOf(PictureFormat format) {
  return format == PictureFormat::Png ? kPngExtension : kBitmapExtension;
}

PictureFormat FormatOfFileName(const std::string& name) {
  const std::string extension = kPngExtension;
  // A name no longer than the extension, such as ".png" itself, counts as a bitmap.
  if (name.size() <= extension.size()) return PictureFormat::Bitmap;
  return EqualIgnoringCase(name.substr(name.size() - extension.size()), extension)
             ? PictureFormat::Png
             : PictureFormat::Bitmap;
}

std::string FilterTypeExtension(const std::string& filter, int filterIndex) {
  if (filterIndex < 1) return {};
  // Pairs of fields: a type's name, then its pattern.
  std::size_t start = 0;
  // The filter alternates name|pattern|name|pattern and filterIndex counts from 1, so pattern n
  // follows 2n-1 bars. For example, index 2 in "BMP|*.bmp|PNG|*.png" skips three bars and lands on
  // "*.png".
  for (int field = 1; field < 2 * filterIndex; ++field) {
    start = filter.find('|', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // For the last pattern, find returns npos, and substr then takes the rest of the string.
  const std::string pattern = filter.substr(start, filter.find('|', start) - start);
  const std::size_t dot = pattern.find('.');
  // Only a plain "*.ext": "*.*" or a list of patterns names no one extension.
  if (pattern.rfind("*.", 0) != 0 || pattern.find_first_of("*?;", dot) != std::string::npos) {
    return {};
  }
  // The extension keeps its dot: "*.png" gives ".png".
  return pattern.substr(dot);
}

std::string NameWithTypeExtension(const std::string& name, const std::string& filter,
                                  int filterIndex) {
  // A name whose last part already has a dot is kept as it is, even if that extension is not the
  // chosen type's. LastPart keeps a dot in a folder's name from counting.
  if (name.empty() || LastPart(name).find('.') != std::string::npos) return name;
  return name + FilterTypeExtension(filter, filterIndex);
}

PictureFormat FormatFromConfigValue(const std::string& value) {
  return EqualIgnoringCase(value, kPngConfigValue) ? PictureFormat::Png : PictureFormat::Bitmap;
}

const char* ConfigValueOf(PictureFormat format) {
  return format == PictureFormat::Png ? kPngConfigValue : kBitmapConfigValue;
}

std::optional<std::vector<std::uint8_t>> EncodePicture(
    ImageEncoder& encoder, PictureFormat format, const std::vector<std::uint8_t>& bitmapFile) {
  if (format == PictureFormat::Png) return encoder.EncodePng(bitmapFile);
  return bitmapFile;
}

}  // namespace morrowlin
