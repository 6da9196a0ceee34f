// SPDX-License-Identifier: MIT
// A picture written in the format its file is to have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bitmap_rows.h"
#include "core/picture_format.h"
#include "platform/files.h"
#include "platform/image_encoder.h"
#include "platform/roles.h"

namespace morrowlin {

// NameTaken only where the file was to be made new (FileMaking::NewOnly).
enum class PictureWrite { Written, NotEncoded, NotWritten, NameTaken };

// How the file is made: through the atomic write that replaces a file of
// that name, or under a name that no file has yet, never replacing one.
enum class FileMaking { Replace, NewOnly };

// Writes the rows to `path` as a PNG file, in the parts the encoder made it
// in: the compressed picture is held once. With `png`, what was written is
// also kept there whole, for a caller that needs the file's bytes too.
PictureWrite WritePngFile(Roles<ImageEncoder, Files> roles, const std::string& path,
                          const BitmapRows& rows, FileMaking making = FileMaking::Replace,
                          std::vector<std::uint8_t>* png = nullptr);

// Writes a PNG file made in parts (core/png_encoder.h) to `path`, keeping it
// whole in `png` too when asked, the same way.
PictureWrite WritePngParts(Files& files, const std::string& path, PngParts parts,
                           FileMaking making = FileMaking::Replace,
                           std::vector<std::uint8_t>* png = nullptr);

// Writes the picture, given as a bitmap file, to `path` as a file of
// `format`, the same way (`png` is filled only when the format is PNG).
PictureWrite WritePictureFile(Roles<ImageEncoder, Files> roles, const std::string& path,
                              PictureFormat format, const std::vector<std::uint8_t>& bitmapFile,
                              FileMaking making = FileMaking::Replace,
                              std::vector<std::uint8_t>* png = nullptr);

}  // namespace morrowlin
