// SPDX-License-Identifier: MIT
#include "capture/picture/copied_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "capture/picture/little_endian.h"
#include "capture/picture/picture_decode.h"
#include "capture/picture/picture_file.h"
#include "capture/picture/picture_file_name.h"
#include "core/bitmap_file.h"
#include "core/text.h"

namespace morrowlin {

namespace {

constexpr std::string_view kBitmapSignature = "BM";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// A JPEG file starts with its start-of-image marker and the next marker's
// first byte.
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";
static_assert(kPngSignature.size() <= kPictureSignatureBytes);
constexpr std::array<std::string_view, 2> kJpegNameEndings{".jpg", ".jpeg"};

// A file whose bytes cannot be had (another program holds it) is told only
// by its name.
bool NamedAsPicture(const std::string& file) {
  return IsPictureFileName(file) ||
         std::any_of(kJpegNameEndings.begin(), kJpegNameEndings.end(),
                     [&](std::string_view ending) { return EndsWithIgnoringCase(file, ending); });
}

// The system's bitmap is taken as it stands when it is in the program's own
// form (the headers BitmapFileHeaders writes, then exactly the rows), so that
// a large picture is not copied again; anything else is not trusted.
std::optional<Picture> PictureInOwnForm(std::vector<std::uint8_t> file) {
  if (file.size() < kBitmapHeadersSize) return std::nullopt;
  const auto width = static_cast<std::int32_t>(U32(file, kWidthOffset));
  const auto height = static_cast<std::int32_t>(U32(file, kHeightOffset));
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxReadPixels ||
      !FitsOneBitmapFile(width, height) ||
      file.size() != std::size_t{kBitmapHeadersSize} + ImageSize(width, height)) {
    return std::nullopt;
  }
  const auto headers = BitmapFileHeaders(width, height);
  if (!std::equal(headers.begin(), headers.end(), file.begin())) return std::nullopt;
  return Picture{std::move(file), PixelSize{width, height}};
}

std::optional<Picture> DecodeJpeg(ImageDecoder& decoder, const std::string& bytes) {
  auto bitmapFile = decoder.DecodeJpeg({bytes.begin(), bytes.end()}, kMaxReadPixels);
  if (!bitmapFile) return std::nullopt;
  return PictureInOwnForm(std::move(*bitmapFile));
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
      // A picture held open by another program is a picture that cannot be
      // read, not the lack of one.
      const bool held = disk.PathExists(file) && !disk.IsFolder(file) && NamedAsPicture(file);
      log.Log("pin: the copied file " + file +
              (held ? " is named as a picture but cannot be opened (held or not readable)"
                    : " cannot be opened (missing, a folder or held)"));
      result.unreadablePicture = result.unreadablePicture || held;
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
