// SPDX-License-Identifier: MIT
#include "capture/picture/picture_file.h"

#include <cstdint>
#include <vector>

#include "capture/picture/picture_decode.h"

namespace morrowlin {

namespace {

// BITMAPFILEHEADER: "BM", then the sizes and offset the DIB does without.
constexpr std::size_t kBitmapFileHeaderBytes = 14;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

std::optional<Picture> PictureFromFileBytes(std::string_view bytes) {
  if (bytes.size() > kBitmapFileHeaderBytes && bytes.substr(0, 2) == "BM") {
    return PictureFromDib(BytesOf(bytes.substr(kBitmapFileHeaderBytes)));
  }
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return PictureFromPng(BytesOf(bytes));
  return std::nullopt;
}

}  // namespace morrowlin
