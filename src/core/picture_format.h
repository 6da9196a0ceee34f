// SPDX-License-Identifier: MIT
// The formats a picture is written in, and which one a name, a type chosen
// in the save dialog or config.ini's "format" value asks for.
#pragma once

#include <string>

namespace morrowlin {

enum class PictureFormat {
  Bitmap,  // the uncompressed 24-bit bitmap file
  Png,
};

// The extension a format's files carry, with its dot: ".bmp", ".png".
const char* ExtensionOf(PictureFormat format);

// A name ending in ".png", in any case (and longer than that), is a PNG; any
// other name a bitmap, as the program always wrote them.
PictureFormat FormatOfFileName(const std::string& name);

// The extension of the type at `filterIndex` (from 1) of a dialog filter
// "Name|*.ext|Name|*.ext", with its dot; empty when there is no such type.
std::string FilterTypeExtension(const std::string& filter, int filterIndex);

// The name chosen in the save dialog with the extension of the chosen type
// appended when the last part of the name has none; any other name as it is.
std::string NameWithTypeExtension(const std::string& name, const std::string& filter,
                                  int filterIndex);

// config.ini's "format": "png" in any case is PNG, anything else (a missing
// key, "bmp", a typing error) the bitmap.
PictureFormat FormatFromConfigValue(const std::string& value);
const char* ConfigValueOf(PictureFormat format);

}  // namespace morrowlin
