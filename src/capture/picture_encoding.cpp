#include "capture/picture_encoding.h"

namespace morrowlin {

PictureWrite WritePngFile(ImageEncoder& encoder, Files& files, const std::string& path,
                          const BitmapRows& rows) {
  switch (encoder.WritePngRows(
      rows, [&](PngParts parts) { return files.WriteWholeFileInParts(path, parts); })) {
    case PngWriteResult::Written:
      return PictureWrite::Written;
    case PngWriteResult::NotWritten:
      return PictureWrite::NotWritten;
    case PngWriteResult::NotEncoded:
      break;
  }
  return PictureWrite::NotEncoded;
}

PictureWrite WritePictureFile(ImageEncoder& encoder, Files& files, const std::string& path,
                              PictureFormat format, const std::vector<std::uint8_t>& bitmapFile) {
  if (format != PictureFormat::Png) {
    return files.WriteWholeFile(path, bitmapFile) ? PictureWrite::Written
                                                  : PictureWrite::NotWritten;
  }
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) return PictureWrite::NotEncoded;
  return WritePngFile(encoder, files, path, *rows);
}

}  // namespace morrowlin
