// SPDX-License-Identifier: MIT
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "capture/picture/picture_decode.h"
#include "core/bitmap_file.h"

namespace morrowlin {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderLength = 13;
// A chunk's length, type and CRC around its data.
constexpr std::size_t kChunkFrame = 12;
// Where IHDR keeps its last three fields: compression, filter method,
// interlacing.
constexpr std::size_t kCompressionAt = 10;
constexpr std::size_t kFilterMethodAt = 11;
constexpr std::size_t kInterlaceAt = 12;
constexpr std::size_t kColourTypeAt = 9;
// Ancillary chunks, which a reader may skip, have bit 5 of their first
// letter set (a small letter).
constexpr std::uint8_t kAncillaryBit = 0x20;
constexpr std::uint32_t kLargestSide = 0x7FFFFFFF;
constexpr std::uint8_t kAdam7Interlace = 1;

// One pass of an interlaced picture: the pixels from column x0 and row y0,
// every dx-th and dy-th. A plain picture is one pass of every pixel.
struct Pass {
  std::uint32_t x0, y0, dx, dy;
  // The pass's own picture: columns and rows; none where the picture is too
  // small to reach it.
  std::uint32_t Columns(std::uint32_t width) const {
    return width > x0 ? (width - x0 + dx - 1) / dx : 0;
  }
  std::uint32_t Rows(std::uint32_t height) const {
    return height > y0 ? (height - y0 + dy - 1) / dy : 0;
  }
};
constexpr std::array<Pass, 1> kWhole{{{0, 0, 1, 1}}};
constexpr std::array<Pass, 7> kAdam7{{
    {0, 0, 8, 8},
    {4, 0, 8, 8},
    {0, 4, 4, 8},
    {2, 0, 4, 4},
    {0, 2, 2, 4},
    {1, 0, 2, 2},
    {0, 1, 1, 2},
}};

enum ColourType : std::uint8_t {
  kGrey = 0,
  kTrueColour = 2,
  kIndexed = 3,
  kGreyAlpha = 4,
  kTrueColourAlpha = 6,
};

std::uint32_t BigEndian32(const std::uint8_t* b) {
  return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
         static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int depth = 0;
  int colourType = 0;
  int Channels() const {
    switch (colourType) {
      case kTrueColour:
        return 3;
      case kGreyAlpha:
        return 2;
      case kTrueColourAlpha:
        return 4;
      default:
        return 1;
    }
  }
  bool Valid() const {
    switch (colourType) {
      case kGrey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
      case kIndexed:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
      case kTrueColour:
      case kGreyAlpha:
      case kTrueColourAlpha:
        return depth == 8 || depth == 16;
      default:
        return false;
    }
  }
};

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the filters in place: each row is a filter byte and the row's bytes.
bool Unfilter(std::uint8_t* data, std::size_t rowBytes, std::size_t rows, std::size_t pixelBytes) {
  const std::uint8_t* previous = nullptr;
  for (std::size_t r = 0; r < rows; ++r) {
    std::uint8_t* row = data + r * (rowBytes + 1);
    const std::uint8_t filter = row[0];
    std::uint8_t* line = row + 1;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const int left = i >= pixelBytes ? line[i - pixelBytes] : 0;
      const int up = previous ? previous[i] : 0;
      const int upLeft = previous && i >= pixelBytes ? previous[i - pixelBytes] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = left;
          break;
        case 2:
          add = up;
          break;
        case 3:
          add = (left + up) / 2;
          break;
        case 4:
          add = Paeth(left, up, upLeft);
          break;
        default:
          return false;
      }
      line[i] = static_cast<std::uint8_t>(line[i] + add);
    }
    previous = line;
  }
  return true;
}

// Inflates the joined pixel data into exactly `size` bytes; false for more,
// fewer or damaged data.
bool InflateExactly(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const bool exact = result == Z_STREAM_END && stream.avail_out == 0;
  inflateEnd(&stream);
  return exact;
}

// Sample `index` of a row, as 8 bits: the high byte of 16-bit samples, lower
// depths spread over the range (indexed ones stay indices).
unsigned Sample(const std::uint8_t* line, std::size_t index, int depth, bool scale) {
  if (depth == 8) return line[index];
  if (depth == 16) return line[index * 2];
  const std::size_t bit = index * static_cast<std::size_t>(depth);
  const unsigned top = (1U << depth) - 1;
  const unsigned value = (line[bit / 8] >> (8 - depth - bit % 8)) & top;
  return scale ? value * 255 / top : value;
}

std::uint8_t OverWhite(unsigned value, unsigned alpha) {
  constexpr unsigned kWhite = 255;
  // Rounded to the nearest: half of 255 added before the division.
  return static_cast<std::uint8_t>((value * alpha + kWhite * (kWhite - alpha) + kWhite / 2) /
                                   kWhite);
}

// Turns a row's pixels into the bitmap's blue, green and red.
struct PixelReader {
  const Header& header;
  const std::vector<std::array<std::uint8_t, 3>>& palette;  // red, green, blue

  void Write(const std::uint8_t* line, std::size_t x, std::uint8_t* out) const {
    const int channels = header.Channels();
    const bool indexed = header.colourType == kIndexed;
    const std::size_t first = x * static_cast<std::size_t>(channels);
    std::array<unsigned, 4> s{};
    for (int c = 0; c < channels; ++c) s[c] = Sample(line, first + c, header.depth, !indexed);
    unsigned red = s[0], green = s[0], blue = s[0], alpha = 255;
    if (indexed) {
      // An index past the palette is black.
      const std::array<std::uint8_t, 3> colour =
          s[0] < palette.size() ? palette[s[0]] : std::array<std::uint8_t, 3>{};
      red = colour[0];
      green = colour[1];
      blue = colour[2];
    } else if (channels >= 3) {
      green = s[1];
      blue = s[2];
      if (channels == 4) alpha = s[3];
    } else if (channels == 2) {
      alpha = s[1];
    }
    out[0] = OverWhite(blue, alpha);
    out[1] = OverWhite(green, alpha);
    out[2] = OverWhite(red, alpha);
  }
};

std::optional<Picture> Decode(const std::vector<std::uint8_t>& png) {
  if (png.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), png.begin())) {
    return std::nullopt;
  }
  std::optional<Header> header;
  std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue
  std::vector<std::uint8_t> compressed;
  bool interlaced = false;
  bool ended = false;
  for (std::size_t at = kSignature.size(); !ended;) {
    if (png.size() - at < kChunkFrame) return std::nullopt;
    const std::uint32_t length = BigEndian32(&png[at]);
    if (length > png.size() - at - kChunkFrame) return std::nullopt;
    const std::uint8_t* type = &png[at + 4];
    const std::uint8_t* data = type + 4;
    const auto crc = static_cast<std::uint32_t>(crc32(0, type, length + 4));
    if (crc != BigEndian32(data + length)) return std::nullopt;
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    if (name == "IHDR") {
      if (header || length != kHeaderLength) return std::nullopt;
      header = Header{BigEndian32(data), BigEndian32(data + 4), data[8], data[kColourTypeAt]};
      // Compression and filter method 0 only; no interlacing or Adam7.
      if (!header->Valid() || data[kCompressionAt] != 0 || data[kFilterMethodAt] != 0 ||
          data[kInterlaceAt] > kAdam7Interlace) {
        return std::nullopt;
      }
      interlaced = data[kInterlaceAt] == kAdam7Interlace;
    } else if (!header || ((type[0] & kAncillaryBit) == 0 && name != "PLTE" && name != "IDAT" &&
                           name != "IEND")) {
      // IHDR comes first; a critical chunk this reader does not know would
      // change what the picture is.
      return std::nullopt;
    } else if (name == "PLTE") {
      if (length % 3 != 0 || length / 3 > 256) return std::nullopt;
      for (std::uint32_t i = 0; i < length; i += 3) {
        palette.push_back({data[i], data[i + 1], data[i + 2]});
      }
    } else if (name == "IDAT") {
      compressed.insert(compressed.end(), data, data + length);
    } else if (name == "IEND") {
      ended = true;
    }
    at += kChunkFrame + static_cast<std::size_t>(length);
  }
  if (!header || header->width == 0 || header->height == 0 || header->width > kLargestSide ||
      header->height > kLargestSide ||
      static_cast<std::int64_t>(header->width) * header->height > kMaxReadPixels) {
    return std::nullopt;
  }
  if (header->colourType == kIndexed && palette.empty()) return std::nullopt;

  const int bitsPerPixel = header->Channels() * header->depth;
  const auto rowBytes = [bitsPerPixel](std::uint32_t columns) {
    return (std::size_t{columns} * bitsPerPixel + 7) / 8;  // NOLINT(readability-magic-numbers)
  };
  const std::size_t pixelBytes = static_cast<std::size_t>(std::max(1, bitsPerPixel / 8));
  const std::span<const Pass> passes =
      interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole);
  // Each pass's rows, each after its filter byte; an empty pass has none.
  std::uint64_t rawBytes = 0;
  for (const Pass& pass : passes) {
    const std::uint32_t columns = pass.Columns(header->width);
    if (columns == 0) continue;
    rawBytes += std::uint64_t{pass.Rows(header->height)} * (rowBytes(columns) + 1);
  }
  // Deflate packs at most about 1032 bytes into one: rows that many times
  // larger than the data cannot be there, and are not made room for.
  constexpr std::uint64_t kMostDeflateRatio = 1032;
  if (rawBytes > (compressed.size() + 64) * kMostDeflateRatio) return std::nullopt;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(rawBytes));
  if (!InflateExactly(compressed, raw)) return std::nullopt;

  const auto w = static_cast<std::int32_t>(header->width);
  const auto h = static_cast<std::int32_t>(header->height);
  Picture picture{std::vector<std::uint8_t>(kBitmapHeadersSize + ImageSize(w, h)), {w, h}};
  const auto headers = BitmapFileHeaders(w, h);
  std::copy(headers.begin(), headers.end(), picture.bitmapFile.begin());
  const std::uint32_t outStride = RowStride(w);
  const PixelReader reader{*header, palette};
  std::size_t at = 0;
  for (const Pass& pass : passes) {
    const std::uint32_t columns = pass.Columns(header->width);
    const std::uint32_t rows = pass.Rows(header->height);
    if (columns == 0 || rows == 0) continue;
    const std::size_t bytes = rowBytes(columns);
    // The filters start afresh in each pass.
    if (!Unfilter(raw.data() + at, bytes, rows, pixelBytes)) return std::nullopt;
    for (std::uint32_t j = 0; j < rows; ++j) {
      const std::uint8_t* line = raw.data() + at + std::size_t{j} * (bytes + 1) + 1;
      const std::uint32_t y = pass.y0 + j * pass.dy;
      // Bottom-up, as the program's bitmaps are.
      std::uint8_t* out = picture.bitmapFile.data() + kBitmapHeadersSize +
                          static_cast<std::size_t>(header->height - 1 - y) * outStride;
      for (std::uint32_t i = 0; i < columns; ++i) {
        reader.Write(line, i, out + std::size_t{pass.x0 + i * pass.dx} * 3);
      }
    }
    at += std::size_t{rows} * (bytes + 1);
  }
  return picture;
}

}  // namespace

std::optional<Picture> PictureFromPng(const std::vector<std::uint8_t>& png) {
  // A picture within the pixel limit may still not fit a 32-bit process's
  // memory beside everything else.
  try {
    return Decode(png);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace morrowlin
