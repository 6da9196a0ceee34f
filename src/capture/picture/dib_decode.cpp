// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "capture/picture/dib_run_lengths.h"
#include "capture/picture/little_endian.h"
#include "capture/picture/picture_decode.h"
#include "core/bitmap_file.h"

namespace morrowlin {

namespace {

constexpr std::uint32_t kRgb = 0;        // BI_RGB: no compression
constexpr std::uint32_t kRle8 = 1;       // BI_RLE8
constexpr std::uint32_t kRle4 = 2;       // BI_RLE4
constexpr std::uint32_t kBitfields = 3;  // BI_BITFIELDS: colour masks
// The old header of 12 bytes (16-bit sides, 3-byte table entries), the
// usual one of 40, and the later ones of 108 and 124.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::size_t kMasksOffset = 40;                // in the 108- and 124-byte headers
constexpr std::size_t kMasksSize = std::size_t{3} * 4;  // red, green, blue
constexpr std::size_t kTableEntry = 4;                  // blue, green, red, unused
constexpr std::size_t kCoreTableEntry = 3;              // blue, green, red
// The masks BI_RGB means for 32 bits: blue, green, red from the low byte.
constexpr std::array<std::uint32_t, 3> kMasks32{0x00FF0000, 0x0000FF00, 0x000000FF};
// And for 16 bits: five bits each, blue lowest, the top bit unused.
constexpr std::array<std::uint32_t, 3> kMasks16{0x7C00, 0x03E0, 0x001F};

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
  // Fewer than eight bits are repeated downwards to fill eight, as the
  // system draws them: five bits 10110 become 10110101.
  std::uint8_t Of(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    std::uint32_t wide = value << (8 - bits);
    for (int filled = bits; filled < 8; filled += bits) wide |= wide >> bits;
    return static_cast<std::uint8_t>(wide);
  }
};

using Channels = std::array<Channel, 3>;

Channels ChannelsOf(const std::array<std::uint32_t, 3>& masks) {
  return {Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};
}

// What the header says, with where the pixels start once the masks and the
// colour table are read.
struct DibLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool topDown = false;
  int bits = 0;
  std::uint32_t compression = kRgb;
  Channels channels = ChannelsOf(kMasks32);
  DibPalette palette;
  std::size_t pixelsAt = 0;
  // BI_RLE8 and BI_RLE4: the stream's length, 0 for "the rest".
  std::uint32_t imageSize = 0;
};

bool DepthFitsCompression(int bits, std::uint32_t compression) {
  switch (compression) {
    case kRgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
      return bits == 8;
    case kRle4:
      return bits == 4;
    case kBitfields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

std::optional<DibLayout> ReadLayout(const std::vector<std::uint8_t>& dib) {
  if (dib.size() < kCoreHeaderSize) return std::nullopt;
  const std::uint32_t headerSize = U32(dib, 0);
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && headerSize != kInfoHeaderSize && headerSize != kV4HeaderSize &&
      headerSize != kV5HeaderSize) {
    return std::nullopt;
  }
  if (dib.size() < headerSize) return std::nullopt;
  DibLayout layout;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint32_t coloursUsed = 0;
  // The header's fields at their offsets, in the short and the long form.
  // NOLINTBEGIN(readability-magic-numbers)
  if (core) {
    width = U16(dib, 4);
    height = U16(dib, 6);
    planes = U16(dib, 8);
    layout.bits = U16(dib, 10);
  } else {
    width = static_cast<std::int32_t>(U32(dib, 4));
    height = static_cast<std::int32_t>(U32(dib, 8));
    planes = U16(dib, 12);
    layout.bits = U16(dib, 14);
    layout.compression = U32(dib, 16);
    layout.imageSize = U32(dib, 20);
    coloursUsed = U32(dib, 32);
  }
  // NOLINTEND(readability-magic-numbers)
  layout.topDown = height < 0;
  if (layout.topDown) height = -height;
  // The old header knows 1, 4, 8 and 24 bits.
  const bool coreDepth = layout.bits != 16 && layout.bits != 32;
  if (planes != 1 || width <= 0 || height <= 0 || width * height > kMaxReadPixels ||
      !DepthFitsCompression(layout.bits, layout.compression) || (core && !coreDepth)) {
    return std::nullopt;
  }
  // Run lengths are written from the bottom up only.
  const bool runLengths = layout.compression == kRle8 || layout.compression == kRle4;
  if (runLengths && layout.topDown) return std::nullopt;
  layout.width = static_cast<std::int32_t>(width);
  layout.height = static_cast<std::int32_t>(height);

  std::size_t offset = headerSize;
  if (layout.bits == 16) layout.channels = ChannelsOf(kMasks16);
  if (layout.compression == kBitfields) {
    std::size_t masksAt = kMasksOffset;
    if (headerSize == kInfoHeaderSize) {
      masksAt = offset;
      offset += kMasksSize;  // the masks follow the short header
      if (dib.size() < offset) return std::nullopt;
    }
    const std::array<std::uint32_t, 3> masks{U32(dib, masksAt), U32(dib, masksAt + 4),
                                             U32(dib, masksAt + 8)};
    for (const std::uint32_t mask : masks) {
      // A mask beyond the pixel's bits would read what belongs to the next.
      if (mask == 0 || (layout.bits == 16 && mask > 0xFFFF)) {  // NOLINT(readability-magic-numbers)
        return std::nullopt;
      }
    }
    layout.channels = ChannelsOf(masks);
  }

  // The colour table: the pixels' colours up to 8 bits; beyond, a table the
  // header counts may still stand before the pixels, and is skipped.
  const std::size_t entry = core ? kCoreTableEntry : kTableEntry;
  std::uint64_t entries = coloursUsed;
  if (layout.bits <= 8) {
    const std::uint32_t most = 1U << layout.bits;
    if (entries == 0) entries = most;
    if (entries > most) return std::nullopt;
  }
  if (dib.size() - offset < entries * entry) return std::nullopt;
  if (layout.bits <= 8) {
    for (std::uint64_t i = 0; i < entries; ++i) {
      const std::size_t at = offset + static_cast<std::size_t>(i) * entry;
      layout.palette.push_back({dib[at], dib[at + 1], dib[at + 2]});
    }
  }
  layout.pixelsAt = offset + static_cast<std::size_t>(entries) * entry;
  return layout;
}

bool RunLengths(const DibLayout& layout) {
  return layout.compression == kRle8 || layout.compression == kRle4;
}

// Stored rows, one after another, each padded to 32 bits.
std::uint64_t StoredStride(const DibLayout& layout) {
  // NOLINTNEXTLINE(readability-magic-numbers)
  return (static_cast<std::uint64_t>(layout.width) * layout.bits + 31) / 32 * 4;
}

// Whether the bytes hold what the header says is there: every row, or the
// run-length stream's whole length. A header that claims more lies.
bool DataPresent(const std::vector<std::uint8_t>& dib, const DibLayout& layout) {
  const std::size_t rest = dib.size() - layout.pixelsAt;
  if (RunLengths(layout)) return layout.imageSize <= rest;
  return rest / StoredStride(layout) >= static_cast<std::uint64_t>(layout.height);
}

void ReadRows(const std::vector<std::uint8_t>& dib, const DibLayout& layout, std::uint8_t* pixels,
              std::uint32_t outStride) {
  const int bits = layout.bits;
  const std::uint64_t stride = StoredStride(layout);
  const std::int32_t h = layout.height;
  for (std::int32_t row = 0; row < h; ++row) {
    // The output is bottom-up, as the program's bitmaps are.
    const std::int32_t sourceRow = layout.topDown ? h - 1 - row : row;
    const std::size_t in = layout.pixelsAt + static_cast<std::size_t>(sourceRow) * stride;
    std::uint8_t* out = pixels + static_cast<std::size_t>(row) * outStride;
    for (std::int32_t x = 0; x < layout.width; ++x, out += 3) {
      if (bits == 24) {
        std::copy_n(dib.begin() + static_cast<std::ptrdiff_t>(in + std::size_t{3} * x), 3, out);
      } else if (bits == 16 || bits == 32) {
        const std::uint32_t pixel =
            bits == 16 ? U16(dib, in + std::size_t{2} * x) : U32(dib, in + std::size_t{4} * x);
        out[0] = layout.channels[2].Of(pixel);
        out[1] = layout.channels[1].Of(pixel);
        out[2] = layout.channels[0].Of(pixel);
      } else {
        const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
        const std::uint8_t byte = dib[in + bit / 8];
        const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1U << bits) - 1);
        // An index past the table is black, as the system draws it.
        if (index < layout.palette.size()) std::copy_n(layout.palette[index].begin(), 3, out);
      }
    }
  }
}

bool ReadRunLengths(const std::vector<std::uint8_t>& dib, const DibLayout& layout,
                    std::uint8_t* pixels, std::uint32_t outStride) {
  const std::size_t rest = dib.size() - layout.pixelsAt;
  const std::size_t length = layout.imageSize == 0 ? rest : layout.imageSize;
  const std::span<const std::uint8_t> stream(dib.data() + layout.pixelsAt, length);
  return ExpandRunLengths(stream, layout.bits, layout.width, layout.height, layout.palette, pixels,
                          outStride);
}

std::optional<Picture> Decode(const std::vector<std::uint8_t>& dib) {
  const std::optional<DibLayout> layout = ReadLayout(dib);
  if (!layout || !DataPresent(dib, *layout)) return std::nullopt;
  const std::int32_t w = layout->width;
  const std::int32_t h = layout->height;
  Picture picture{std::vector<std::uint8_t>(kBitmapHeadersSize + ImageSize(w, h)), {w, h}};
  const auto headers = BitmapFileHeaders(w, h);
  std::copy(headers.begin(), headers.end(), picture.bitmapFile.begin());
  std::uint8_t* pixels = picture.bitmapFile.data() + kBitmapHeadersSize;
  if (!RunLengths(*layout)) {
    ReadRows(dib, *layout, pixels, RowStride(w));
  } else if (!ReadRunLengths(dib, *layout, pixels, RowStride(w))) {
    return std::nullopt;
  }
  return picture;
}

}  // namespace

std::optional<Picture> PictureFromDib(const std::vector<std::uint8_t>& dib) {
  // A few bytes of run lengths may stand for a picture of the most pixels
  // read, which may not fit a 32-bit process's memory beside everything else.
  try {
    return Decode(dib);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace morrowlin
