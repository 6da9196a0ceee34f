// SPDX-License-Identifier: MIT
#include "capture/picture_encoding.h"

#include <span>

namespace morrowlin {

namespace {

// Writes the parts as `making` says; `nameTaken` tells a name already in
// use apart from a write that failed.
bool WriteParts(Files& files, const std::string& path, PngParts parts, FileMaking making,
                bool& nameTaken) {
  // Replace writes the whole file directly and leaves nameTaken untouched. Any other making asks
  // for a new file, so the outcome can tell a name already in use apart from a write that failed.
  if (making == FileMaking::Replace) return files.WriteWholeFileInParts(path, parts);
  const NewFileOutcome outcome = files.WriteNewFileInParts(path, parts);
  nameTaken = outcome == NewFileOutcome::NameTaken;
  return outcome == NewFileOutcome::Written;
}

}  // namespace

PictureWrite WritePngFile(ImageEncoder& encoder, Files& files, const std::string& path,
                          const BitmapRows& rows, FileMaking making) {
  bool nameTaken = false;
  // The lambda writes each set of parts the encoder gives it through WriteParts, which sets
  // nameTaken by reference. After the call, nameTaken says whether a NotWritten result came from a
  // taken name.
  switch (encoder.WritePngRows(
      rows, [&](PngParts parts) { return WriteParts(files, path, parts, making, nameTaken); })) {
    case PngWriteResult::Written:
      return PictureWrite::Written;
    case PngWriteResult::NotWritten:
      return nameTaken ? PictureWrite::NameTaken : PictureWrite::NotWritten;
    case PngWriteResult::NotEncoded:
      break;
  }
  return PictureWrite::NotEncoded;
}

PictureWrite WritePictureFile(ImageEncoder& encoder, Files& files, const std::string& path,
                              PictureFormat format, const std::vector<std::uint8_t>& bitmapFile,
                              FileMaking making) {
  if (format != PictureFormat::Png) {
    // Every format but PNG is written as the bitmap file itself, passed as one part spanning all
    // of its bytes.
    const std::span<const std::uint8_t> whole(bitmapFile);
    bool nameTaken = false;
    if (WriteParts(files, path, {&whole, 1}, making, nameTaken)) return PictureWrite::Written;
    return nameTaken ? PictureWrite::NameTaken : PictureWrite::NotWritten;
  }
  // Only PNG needs the bitmap's rows. A bitmap file whose rows cannot be read is reported as not
  // encoded, before any file is written.
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) return PictureWrite::NotEncoded;
  return WritePngFile(encoder, files, path, *rows, making);
}

}  // namespace morrowlin
