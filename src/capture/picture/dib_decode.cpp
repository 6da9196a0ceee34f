// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "capture/picture/picture_decode.h"
#include "core/bitmap_file.h"

namespace morrowlin {

namespace {

constexpr std::uint32_t kRgb = 0;        // BI_RGB: no compression
constexpr std::uint32_t kBitfields = 3;  // BI_BITFIELDS: colour masks
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::size_t kMasksOffset = 40;                // in the 108- and 124-byte headers
constexpr std::size_t kMasksSize = std::size_t{3} * 4;  // red, green, blue
// The masks BI_RGB means for 32 bits: blue, green, red from the low byte.
constexpr std::uint32_t kRedMask = 0x00FF0000;
constexpr std::uint32_t kGreenMask = 0x0000FF00;
constexpr std::uint32_t kBlueMask = 0x000000FF;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// One colour channel given by a mask: where it lies and how wide it is.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1U) == 0) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1U) != 0) ++bits;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    const std::uint32_t top = (1U << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
  }
};

}  // namespace

std::optional<Picture> PictureFromDib(const std::vector<std::uint8_t>& dib) {
  if (dib.size() < kInfoHeaderSize) return std::nullopt;
  const std::uint32_t headerSize = U32(dib, 0);
  if (headerSize != kInfoHeaderSize && headerSize != kV4HeaderSize && headerSize != kV5HeaderSize) {
    return std::nullopt;
  }
  if (dib.size() < headerSize) return std::nullopt;
  const std::int64_t width = static_cast<std::int32_t>(U32(dib, 4));
  const std::int64_t signedHeight = static_cast<std::int32_t>(U32(dib, 8));
  const std::uint16_t planes = U16(dib, 12);
  const std::uint16_t bitCount = U16(dib, 14);
  const std::uint32_t compression = U32(dib, 16);
  const std::uint32_t coloursUsed = U32(dib, 32);
  const bool topDown = signedHeight < 0;
  const std::int64_t height = topDown ? -signedHeight : signedHeight;
  if (planes != 1 || width <= 0 || height <= 0 || width * height > kMaxReadPixels) {
    return std::nullopt;
  }

  std::size_t offset = headerSize;
  std::array<Channel, 3> channels{Channel(kRedMask), Channel(kGreenMask), Channel(kBlueMask)};
  if (compression == kBitfields) {
    if (bitCount != 32) return std::nullopt;
    std::size_t masksAt = kMasksOffset;
    if (headerSize == kInfoHeaderSize) {
      masksAt = offset;
      offset += kMasksSize;  // the masks follow the short header
      if (dib.size() < offset) return std::nullopt;
    }
    channels = {Channel(U32(dib, masksAt)), Channel(U32(dib, masksAt + 4)),
                Channel(U32(dib, masksAt + 8))};
    if (channels[0].mask == 0 || channels[1].mask == 0 || channels[2].mask == 0) {
      return std::nullopt;
    }
  } else if (compression != kRgb) {
    return std::nullopt;
  }

  std::vector<std::array<std::uint8_t, 3>> palette;  // blue, green, red
  if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
    const std::uint32_t most = 1U << bitCount;
    const std::uint32_t entries = coloursUsed == 0 ? most : coloursUsed;
    if (entries > most || dib.size() - offset < std::uint64_t{entries} * 4) return std::nullopt;
    for (std::uint32_t i = 0; i < entries; ++i, offset += 4) {
      palette.push_back({dib[offset], dib[offset + 1], dib[offset + 2]});
    }
  } else if (bitCount != 24 && bitCount != 32) {
    return std::nullopt;
  }

  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  if ((dib.size() - offset) / stride < static_cast<std::uint64_t>(height)) return std::nullopt;

  const auto w = static_cast<std::int32_t>(width);
  const auto h = static_cast<std::int32_t>(height);
  Picture picture{std::vector<std::uint8_t>(kBitmapHeadersSize + ImageSize(w, h)), {w, h}};
  const auto headers = BitmapFileHeaders(w, h);
  std::copy(headers.begin(), headers.end(), picture.bitmapFile.begin());
  const std::uint32_t outStride = RowStride(w);
  for (std::int32_t row = 0; row < h; ++row) {
    // The output is bottom-up, as the program's bitmaps are.
    const std::int32_t sourceRow = topDown ? h - 1 - row : row;
    const std::size_t in = offset + static_cast<std::size_t>(sourceRow) * stride;
    std::uint8_t* out =
        picture.bitmapFile.data() + kBitmapHeadersSize + static_cast<std::size_t>(row) * outStride;
    for (std::int32_t x = 0; x < w; ++x, out += 3) {
      if (bitCount == 24) {
        std::copy_n(dib.begin() + static_cast<std::ptrdiff_t>(in + std::size_t{3} * x), 3, out);
      } else if (bitCount == 32) {
        const std::uint32_t pixel = U32(dib, in + std::size_t{4} * x);
        out[0] = channels[2].Of(pixel);
        out[1] = channels[1].Of(pixel);
        out[2] = channels[0].Of(pixel);
      } else {
        const std::uint64_t bit = static_cast<std::uint64_t>(x) * bitCount;
        const std::uint8_t byte = dib[in + bit / 8];
        const unsigned index = (byte >> (8 - bitCount - bit % 8)) & ((1U << bitCount) - 1);
        // An index past the table is black, as the system draws it.
        if (index < palette.size()) std::copy_n(palette[index].begin(), 3, out);
      }
    }
  }
  return picture;
}

}  // namespace morrowlin
