// SPDX-License-Identifier: MIT
// The program's own deflater and the PNG writer's parts: whatever the bytes,
// the history before them, the row length and the picture's shape, zlib
// inflates what was written back to exactly the bytes given, never past the
// bound, and a PNG's joined stream to exactly its filtered rows.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/png_encoder.h"
#include "core/png_row_filter.h"
#include "core/screen_deflate.h"

namespace {

// zlib's inflate of `deflated` (raw or, with `zlibHeader`, a zlib stream)
// after `dictionary`; what it gave and whether the stream ended.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& deflated,
                                  const std::uint8_t* dictionary, std::size_t dictionaryBytes,
                                  std::size_t expected, bool zlibHeader, bool& ended) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit2(&stream, zlibHeader ? MAX_WBITS : -MAX_WBITS) != Z_OK) std::abort();
  if (dictionaryBytes > 0 &&
      inflateSetDictionary(&stream, dictionary, static_cast<uInt>(dictionaryBytes)) != Z_OK) {
    std::abort();
  }
  std::vector<std::uint8_t> out(expected + 64);
  stream.next_in = const_cast<Bytef*>(deflated.data());
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_SYNC_FLUSH);
  if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) std::abort();
  if (stream.avail_in != 0) std::abort();  // bytes after the end, or a stream that did not end
  ended = result == Z_STREAM_END;
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

void CheckScreenDeflate(const std::uint8_t* data, std::size_t size, std::size_t history,
                        std::size_t rowBytes, bool last) {
  std::vector<std::uint32_t> tokens(morrowlin::ScreenDeflateScratch::kBytes /
                                    sizeof(std::uint32_t));
  const std::size_t bytes = size - history;
  std::vector<std::uint8_t> out(morrowlin::ScreenDeflateBound(bytes));
  const std::size_t written = morrowlin::ScreenDeflate(data + history, history, bytes, rowBytes,
                                                       last, out.data(), {tokens.data()});
  if (written > out.size()) std::abort();
  out.resize(written);
  const std::size_t dictionary = std::min<std::size_t>(history, 32768);
  bool ended = false;
  const auto back = Inflate(out, data + history - dictionary, dictionary, bytes, false, ended);
  if (ended != last || back.size() != bytes ||
      !std::equal(back.begin(), back.end(), data + history))
    std::abort();
}

// A picture of `width` pixels a row made of the bytes, repeated down as far
// as three of the writer's parts reach (each repeat a little changed),
// written by the PNG writer with `deflater`; its IDAT stream must inflate to
// the rows as Up filters them.
void CheckPng(const std::uint8_t* data, std::size_t size, std::int32_t width,
              morrowlin::PngDeflater deflater) {
  const std::size_t pixelRow = static_cast<std::size_t>(width) * 3;
  constexpr std::size_t kPictureBytes = std::size_t{300} * 1024;
  const auto height = static_cast<std::int32_t>(kPictureBytes / pixelRow);
  std::vector<std::uint8_t> picture(kPictureBytes);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    picture[i] = static_cast<std::uint8_t>(data[i % size] + i / size);
  }
  const morrowlin::PngPixels pixels{width, height, 3, picture.data(),
                                    static_cast<std::ptrdiff_t>(pixelRow)};
  const auto png = morrowlin::EncodePng(pixels, {morrowlin::PngFilter::Up, 2, deflater, 1});
  if (!png) std::abort();
  std::vector<std::uint8_t> stream;
  for (std::size_t at = 8; at + 12 <= png->size();) {
    const std::uint32_t length = std::uint32_t{(*png)[at]} << 24 |
                                 std::uint32_t{(*png)[at + 1]} << 16 |
                                 std::uint32_t{(*png)[at + 2]} << 8 | (*png)[at + 3];
    if (std::memcmp(png->data() + at + 4, "IDAT", 4) == 0) {
      stream.insert(stream.end(), png->begin() + static_cast<std::ptrdiff_t>(at + 8),
                    png->begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    }
    at += 12 + length;
  }
  const std::size_t rowBytes = 1 + pixelRow;
  std::vector<std::uint8_t> filtered(rowBytes * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    morrowlin::png_detail::WriteFilteredRow<3>(
        morrowlin::PngFilter::Up, pixels.Row(y), y > 0 ? pixels.Row(y - 1) : nullptr, width,
        filtered.data() + rowBytes * static_cast<std::size_t>(y));
  }
  bool ended = false;
  if (Inflate(stream, nullptr, 0, filtered.size(), true, ended) != filtered || !ended) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t mode = data[0];
  const std::size_t history = std::min<std::size_t>(std::size_t{data[1]} * 64, size - 4);
  const std::size_t rowBytes = std::size_t{data[2]} | std::size_t{data[3]} << 8;
  data += 4;
  size -= 4;
  if (mode & 1) {
    const auto width = static_cast<std::int32_t>(rowBytes % 2048 + 1);
    CheckPng(data, size, width,
             mode & 2 ? morrowlin::PngDeflater::Screen : morrowlin::PngDeflater::Chosen);
    return 0;
  }
  CheckScreenDeflate(data, size, std::min(history, size), rowBytes, (mode & 2) != 0);
  return 0;
}
