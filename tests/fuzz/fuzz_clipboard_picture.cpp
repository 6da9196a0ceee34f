// SPDX-License-Identifier: MIT
// Reading a picture another program put on the clipboard: bytes that claim
// to be a bitmap (first byte even) or a PNG (odd). Never reads outside
// them, and a picture read is always a complete bitmap file of its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "capture/picture/picture_decode.h"
#include "core/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  const auto picture =
      (data[0] & 1) == 0 ? morrowlin::PictureFromDib(bytes) : morrowlin::PictureFromPng(bytes);
  if (!picture) return 0;
  const auto [width, height] = picture->size;
  if (width <= 0 || height <= 0 ||
      static_cast<std::int64_t>(width) * height > morrowlin::kMaxReadPixels ||
      picture->bitmapFile.size() !=
          morrowlin::kBitmapHeadersSize + morrowlin::ImageSize(width, height)) {
    std::abort();
  }
  return 0;
}
