// SPDX-License-Identifier: MIT
#include "capture/picture/copied_files.h"

#include <cstdint>
#include <utility>

#include "capture/picture/picture_decode.h"
#include "capture/picture/picture_file.h"
#include "core/bitmap_file.h"

namespace morrowlin {

namespace {

constexpr std::string_view kBitmapSignature = "BM";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// A JPEG file starts with its start-of-image marker and the next marker's
// first byte.
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";
static_assert(kPngSignature.size() <= kPictureSignatureBytes);

std::optional<Picture> DecodeJpeg(ImageDecoder& decoder, const std::string& bytes) {
  const auto bitmapFile = decoder.DecodeJpeg({bytes.begin(), bytes.end()}, kMaxReadPixels);
  if (!bitmapFile || bitmapFile->size() <= kFileHeaderSize) return std::nullopt;
  // The system's bitmap is read as any other, so that its sizes are checked
  // as theirs are.
  return PictureFromDib({bitmapFile->begin() + kFileHeaderSize, bitmapFile->end()});
}

}  // namespace

PictureFileKind PictureFileKindOf(std::string_view start) {
  if (start.starts_with(kPngSignature)) return PictureFileKind::Png;
  if (start.starts_with(kJpegSignature)) return PictureFileKind::Jpeg;
  if (start.starts_with(kBitmapSignature)) return PictureFileKind::Bitmap;
  return PictureFileKind::NotAPicture;
}

CopiedFilesPicture PictureFromCopiedFiles(CopiedFilesRoles roles,
                                          const std::vector<std::string>& files) {
  Files& disk = roles;
  Diagnostics& log = roles;
  CopiedFilesPicture result;
  for (const std::string& file : files) {
    const auto start = disk.ReadFileStart(file, kPictureSignatureBytes);
    if (!start) {
      log.Log("pin: the copied file " + file + " cannot be opened (missing, a folder or held)");
      continue;
    }
    const PictureFileKind kind = PictureFileKindOf(*start);
    if (kind == PictureFileKind::NotAPicture) continue;
    const auto bytes = disk.ReadWholeFile(file, kMaxPictureFileBytes);
    std::optional<Picture> picture;
    if (bytes) {
      picture = kind == PictureFileKind::Jpeg ? DecodeJpeg(roles.Get<ImageDecoder>(), *bytes)
                                              : PictureFromFileBytes(*bytes);
    }
    if (picture) {
      result.picture = std::move(picture);
      result.file = file;
      return result;
    }
    log.Log("pin: the copied picture " + file +
            (bytes ? " could not be decoded" : " could not be read whole, or is too large"));
    result.unreadablePicture = true;
  }
  return result;
}

}  // namespace morrowlin
