// SPDX-License-Identifier: MIT
// The rarer bitmap forms other programs and the system put on the clipboard:
// 16 bits (a display at 16-bit colour, as remote sessions often run), a
// colour table before pixels of any depth, run lengths, the old 12-byte
// header. Each is read to its exact pixels, and each refused when its header
// claims more than its bytes hold.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "capture/picture/picture_decode.h"
#include "core/bitmap_file.h"

namespace morrowlin {
namespace {

using Rgb = std::array<int, 3>;

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;

// Little-endian bytes as a header is laid out.
struct Bytes {
  std::vector<std::uint8_t> b;
  Bytes& U8(std::initializer_list<int> values) {
    for (const int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& U16(std::uint32_t v) { return U8({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8)}); }
  Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& Fill(std::size_t count, int value) {
    b.insert(b.end(), count, static_cast<std::uint8_t>(value));
    return *this;
  }
  Bytes& Add(const Bytes& more) {
    b.insert(b.end(), more.b.begin(), more.b.end());
    return *this;
  }
};

// A 40-byte info header.
Bytes InfoHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0,
                 std::uint32_t coloursUsed = 0, std::uint32_t imageSize = 0) {
  Bytes h;
  h.U32(40).U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height));
  h.U16(1).U16(static_cast<std::uint32_t>(bits)).U32(compression).U32(imageSize);
  h.U32(0).U32(0).U32(coloursUsed).U32(0);
  return h;
}

// The old 12-byte header: 16-bit sides, always bottom-up.
Bytes CoreHeader(int width, int height, int bits) {
  Bytes h;
  h.U32(12).U16(static_cast<std::uint32_t>(width)).U16(static_cast<std::uint32_t>(height));
  h.U16(1).U16(static_cast<std::uint32_t>(bits));
  return h;
}

// 16-bit pixels of five-bit red, green and blue in the plain 5-5-5 layout,
// and with a six-bit green in the 5-6-5 one.
std::uint32_t Pixel555(int r, int g, int b) { return r << 10 | g << 5 | b; }
std::uint32_t Pixel565(int r, int g, int b) { return r << 11 | g << 5 | b; }

// What the system shows for a channel of fewer than eight bits: the bits
// repeated downwards.
int Wide5(int v) { return v << 3 | v >> 2; }
int Wide6(int v) { return v << 2 | v >> 4; }

// Two rows of three 16-bit pixels, bottom row first, each row padded to
// eight bytes; `pixel` lays out red, green and blue, green's largest value
// being `greenTop`.
Bytes Rows16(std::uint32_t (*pixel)(int, int, int), int greenTop) {
  const int mid = (greenTop + 1) / 2;
  Bytes rows;
  rows.U16(pixel(16, mid, 3)).U16(pixel(31, greenTop, 31)).U16(pixel(0, 0, 0)).U16(0);  // bottom
  rows.U16(pixel(31, 0, 0)).U16(pixel(0, greenTop, 0)).U16(pixel(0, 0, 31)).U16(0);     // top
  return rows;
}

std::vector<Rgb> Expected16(int (*green)(int), int greenTop) {
  const int mid = (greenTop + 1) / 2;
  return {{255, 0, 0},           {0, 255, 0},     {0, 0, 255},  // top
          {132, green(mid), 24}, {255, 255, 255}, {0, 0, 0}};
}

// A 2x2 picture of 24-bit or 32-bit pixels, bottom row first.
Bytes Rows24() {
  Bytes rows;
  rows.U8({3, 2, 1, 6, 5, 4}).Fill(2, 0);        // bottom: (1,2,3) (4,5,6), padded to 8
  rows.U8({30, 20, 10, 60, 50, 40}).Fill(2, 0);  // top
  return rows;
}
Bytes Rows32() {
  Bytes rows;
  rows.U8({3, 2, 1, 0, 6, 5, 4, 0});
  rows.U8({30, 20, 10, 0, 60, 50, 40, 0});
  return rows;
}
const std::vector<Rgb> kExpected2x2 = {{10, 20, 30}, {40, 50, 60}, {1, 2, 3}, {4, 5, 6}};

// A colour table of `count` entries (blue, green, red, unused); entry i is
// red i*10, green 100 + i, blue 200 - i.
Bytes Table(int count, int entrySize = 4) {
  Bytes table;
  for (int i = 0; i < count; ++i) {
    table.U8({200 - i, 100 + i, i * 10});
    if (entrySize == 4) table.U8({0});
  }
  return table;
}
Rgb Entry(int i) { return {i * 10, 100 + i, 200 - i}; }
const Rgb kBlack{0, 0, 0};

// RLE8, 4x3: the bottom row a run of index 1; the middle a literal run of
// three (padded to a word) and a run of one; the top skips a pixel, runs two
// and ends the picture, leaving its first and last pixels black.
Bytes Rle8Stream() {
  Bytes s;
  s.U8({4, 1, 0, 0});
  s.U8({0, 3, 0, 1, 2, 0, 1, 2, 0, 0});
  s.U8({0, 2, 1, 0, 2, 1, 0, 1});
  return s;
}
const std::vector<Rgb> kRle8Expected = {
    kBlack,   Entry(1), Entry(1), kBlack,    // top
    Entry(0), Entry(1), Entry(2), Entry(2),  //
    Entry(1), Entry(1), Entry(1), Entry(1),  // bottom
};

// RLE4, 5x2: the bottom row a run of five alternating 1 and 2; the top a
// literal run of three (0, 1, 2, in two bytes) and a run of 3s reaching past
// the row's end, which is dropped.
Bytes Rle4Stream() {
  Bytes s;
  s.U8({5, 0x12, 0, 0});
  s.U8({0, 3, 0x01, 0x20, 4, 0x33, 0, 1});
  return s;
}
const std::vector<Rgb> kRle4Expected = {
    Entry(0), Entry(1), Entry(2), Entry(3), Entry(3),  // top
    Entry(1), Entry(2), Entry(1), Entry(2), Entry(1),  // bottom
};

// The pixels of a picture, top row first, as red, green, blue.
std::vector<Rgb> PixelsOf(const Picture& picture) {
  std::vector<Rgb> pixels;
  const auto [w, h] = picture.size;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p =
          picture.bitmapFile.data() + kBitmapHeadersSize + (h - 1 - y) * RowStride(w) + x * 3;
      pixels.push_back({p[2], p[1], p[0]});
    }
  }
  return pixels;
}

struct DibForm {
  const char* name;
  std::vector<std::uint8_t> dib;
  PixelSize size;
  std::vector<Rgb> pixels;
  // The same bitmap with a header that claims more than the bytes hold.
  std::vector<std::uint8_t> lying;
};

std::vector<std::uint8_t> Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.Add(part);
  return all.b;
}

std::vector<DibForm> Forms() {
  Bytes masks565;
  masks565.U32(0xF800).U32(0x07E0).U32(0x001F);
  Bytes masks555;
  masks555.U32(0x7C00).U32(0x03E0).U32(0x001F);
  std::vector<std::uint8_t> rle4Cut =
      Joined({InfoHeader(5, 2, 4, kRle4, 4), Table(4), Rle4Stream()});
  rle4Cut.resize(rle4Cut.size() - 5);  // inside the literal run
  const Bytes core1Rows = Bytes{}.U8({0x40, 0, 0, 0, 0xA0, 0, 0, 0});
  return {
      {"16 bits plain (5-5-5)",
       Joined({InfoHeader(3, 2, 16), Rows16(Pixel555, 31)}),
       {3, 2},
       Expected16(Wide5, 31),
       Joined({InfoHeader(3, 3, 16), Rows16(Pixel555, 31)})},
      {"16 bits with masks 5-6-5",
       Joined({InfoHeader(3, 2, 16, kBitfields), masks565, Rows16(Pixel565, 63)}),
       {3, 2},
       Expected16(Wide6, 63),
       Joined({InfoHeader(5, 2, 16, kBitfields), masks565, Rows16(Pixel565, 63)})},
      {"16 bits with masks 5-5-5",
       Joined({InfoHeader(3, 2, 16, kBitfields), masks555, Rows16(Pixel555, 31)}),
       {3, 2},
       Expected16(Wide5, 31),
       Joined({InfoHeader(3, -3, 16, kBitfields), masks555, Rows16(Pixel555, 31)})},
      {"24 bits with a table of 16 before the pixels",
       Joined({InfoHeader(2, 2, 24, 0, 16), Table(16), Rows24()}),
       {2, 2},
       kExpected2x2,
       Joined({InfoHeader(2, 2, 24, 0, 1000000), Table(16), Rows24()})},
      {"32 bits with a table before the pixels",
       Joined({InfoHeader(2, 2, 32, 0, 2), Table(2), Rows32()}),
       {2, 2},
       kExpected2x2,
       Joined({InfoHeader(2, 2, 32, 0, 3), Table(2), Rows32()})},
      {"run lengths of 8 bits",
       Joined({InfoHeader(4, 3, 8, kRle8, 3), Table(3), Rle8Stream()}),
       {4, 3},
       kRle8Expected,
       Joined({InfoHeader(4, 3, 8, kRle8, 3, 100), Table(3), Rle8Stream()})},
      {"run lengths of 4 bits",
       Joined({InfoHeader(5, 2, 4, kRle4, 4), Table(4), Rle4Stream()}),
       {5, 2},
       kRle4Expected,
       rle4Cut},
      {"12-byte header, 1 bit",
       Joined({CoreHeader(3, 2, 1), Table(2, 3), core1Rows}),
       {3, 2},
       {Entry(1), Entry(0), Entry(1), Entry(0), Entry(1), Entry(0)},
       Joined({CoreHeader(3, 3, 1), Table(2, 3), core1Rows})},
      {"12-byte header, 24 bits",
       Joined({CoreHeader(2, 2, 24), Rows24()}),
       {2, 2},
       kExpected2x2,
       Joined({CoreHeader(3, 2, 24), Rows24()})},
  };
}

TEST(DibForms, EachFormIsReadToItsPixelsAndRefusedWhenItsHeaderLies) {
  for (const DibForm& form : Forms()) {
    const std::optional<Picture> picture = PictureFromDib(form.dib);
    ASSERT_TRUE(picture) << form.name;
    EXPECT_EQ(picture->size, form.size) << form.name;
    EXPECT_EQ(PixelsOf(*picture), form.pixels) << form.name;
    EXPECT_EQ(PictureFromDib(form.lying), std::nullopt) << form.name << ", lying";
  }
}

TEST(DibForms, OneByteShortOfAnyFormIsNotRead) {
  for (const DibForm& form : Forms()) {
    std::vector<std::uint8_t> cut = form.dib;
    // A run-length stream's last escape, or the last row's padding.
    cut.pop_back();
    if (std::string(form.name).find("run lengths") != std::string::npos) cut.pop_back();
    EXPECT_EQ(PictureFromDib(cut), std::nullopt) << form.name;
  }
}

TEST(DibForms, FormsThatBreakTheirOwnRulesAreNotRead) {
  Bytes masksTooWide;  // red reaching into the next pixel
  masksTooWide.U32(0x1F800).U32(0x07E0).U32(0x001F);
  Bytes noGreen;
  noGreen.U32(0xF800).U32(0).U32(0x001F);
  const struct {
    const char* what;
    std::vector<std::uint8_t> dib;
  } cases[] = {
      {"a 16-bit mask wider than the pixel",
       Joined({InfoHeader(3, 2, 16, kBitfields), masksTooWide, Rows16(Pixel565, 63)})},
      {"a mask of no bits",
       Joined({InfoHeader(3, 2, 16, kBitfields), noGreen, Rows16(Pixel565, 63)})},
      {"run lengths top-down", Joined({InfoHeader(4, -3, 8, kRle8, 3), Table(3), Rle8Stream()})},
      {"8-bit run lengths of 4-bit pixels",
       Joined({InfoHeader(4, 3, 4, kRle8, 3), Table(3), Rle8Stream()})},
      {"4-bit run lengths of 8-bit pixels",
       Joined({InfoHeader(5, 2, 8, kRle4, 4), Table(4), Rle4Stream()})},
      {"the old header with 16 bits", Joined({CoreHeader(3, 2, 16), Rows16(Pixel555, 31)})},
      {"a table of more colours than 8 bits have",
       Joined({InfoHeader(4, 3, 8, kRle8, 257), Table(257), Rle8Stream()})},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFromDib(c.dib), std::nullopt) << c.what;
}

TEST(DibForms, RunLengthsThatSkipOrRunPastThePictureStayInsideIt) {
  // A skip beyond the last row ends the picture; a run beyond the row's end
  // is dropped; nothing is written outside the bitmap (the sanitizers watch).
  const std::vector<std::uint8_t> dib =
      Joined({InfoHeader(2, 2, 8, kRle8, 2), Table(2), Bytes{}.U8({255, 1, 0, 2, 255, 255, 3, 0})});
  const std::optional<Picture> picture = PictureFromDib(dib);
  ASSERT_TRUE(picture);
  EXPECT_EQ(PixelsOf(*picture), (std::vector<Rgb>{kBlack, kBlack, Entry(1), Entry(1)}));
}

}  // namespace
}  // namespace morrowlin
