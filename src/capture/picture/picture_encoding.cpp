// SPDX-License-Identifier: MIT
#include "capture/picture/picture_encoding.h"

#include <span>

namespace morrowlin {

namespace {

// Writes the parts as `making` says; `nameTaken` tells a name already in
// use apart from a write that failed.
bool WriteParts(Files& files, const std::string& path, PngParts parts, FileMaking making,
                bool& nameTaken) {
  // Under Replace the whole-file write is used and `nameTaken` is never set, so NameTaken can only
  // come from a NewOnly write.
  if (making == FileMaking::Replace) return files.WriteWholeFileInParts(path, parts);
  const NewFileOutcome outcome = files.WriteNewFileInParts(path, parts);
  nameTaken = outcome == NewFileOutcome::NameTaken;
  return outcome == NewFileOutcome::Written;
}

}  // namespace

// The parts are written first and joined into `png` only once the write succeeded, so a failed
// write leaves `png` as it was.
PictureWrite WritePngParts(Files& files, const std::string& path, PngParts parts, FileMaking making,
                           std::vector<std::uint8_t>* png) {
  bool nameTaken = false;
  if (!WriteParts(files, path, parts, making, nameTaken)) {
    return nameTaken ? PictureWrite::NameTaken : PictureWrite::NotWritten;
  }
  if (png) {
    // Cleared first so that bytes already in `png` do not end up before the file's own.
    png->clear();
    for (const auto& part : parts) png->insert(png->end(), part.begin(), part.end());
  }
  return PictureWrite::Written;
}

PictureWrite WritePngFile(Roles<ImageEncoder, Files> roles, const std::string& path,
                          const BitmapRows& rows, FileMaking making,
                          std::vector<std::uint8_t>* png) {
  // Only the sink changes `written`, so if the encoder never hands it parts, the result stays
  // NotEncoded and nothing is written.
  PictureWrite written = PictureWrite::NotEncoded;
  const auto sink = [&](PngParts parts) {
    written = WritePngParts(roles, path, parts, making, png);
    return written == PictureWrite::Written;
  };
  roles.Get<ImageEncoder>().WritePngRows(rows, sink);
  return written;
}

PictureWrite WritePictureFile(Roles<ImageEncoder, Files> roles, const std::string& path,
                              PictureFormat format, const std::vector<std::uint8_t>& bitmapFile,
                              FileMaking making, std::vector<std::uint8_t>* png) {
  // Any format other than PNG is the bitmap file's bytes unchanged, written as a single part;
  // `png` is not touched on this path.
  if (format != PictureFormat::Png) {
    const std::span<const std::uint8_t> whole(bitmapFile);
    bool nameTaken = false;
    if (WriteParts(roles, path, {&whole, 1}, making, nameTaken)) return PictureWrite::Written;
    return nameTaken ? PictureWrite::NameTaken : PictureWrite::NotWritten;
  }
  // The bitmap file is read into rows before any file is touched, so a bitmap that cannot be read
  // gives NotEncoded and no file.
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) return PictureWrite::NotEncoded;
  return WritePngFile(roles, path, *rows, making, png);
}

}  // namespace morrowlin
