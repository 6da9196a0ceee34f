// SPDX-License-Identifier: MIT
// The picture a pin takes from the clipboard: a bitmap in the forms other
// programs put there, a PNG, neither, and bytes that must not be trusted.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <vector>

#include "capture/picture/clipboard_picture.h"
#include "capture/picture/picture_decode.h"
#include "core/bitmap_file.h"
#include "core/ui_texts.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

// Five pixels make 15 bytes a row, which a bitmap pads to 16, so every form below has padding to
// handle.
constexpr std::int32_t kWidth = 5;  // rows need padding
constexpr std::int32_t kHeight = 3;

// Blue, green and red of pixel x, y (y counted from the top).
std::array<std::uint8_t, 3> ColourAt(int x, int y) {
  // Each channel changes with x or y and stays within 0-255 for the 5 x 3 picture (red falls no
  // lower than 150), so a swapped channel, row or column shows up.
  return {static_cast<std::uint8_t>(10 + x * 40), static_cast<std::uint8_t>(20 + y * 70),
          static_cast<std::uint8_t>(200 - x * 10 - y * 5)};
}

// The program's own bitmap file of the test picture.
std::vector<std::uint8_t> ExpectedFile() {
  // This is the file a correct reading must produce: headers, then rows bottom-up, with picture
  // row y at stored row kHeight - 1 - y.
  std::vector<std::uint8_t> file(kBitmapHeadersSize + ImageSize(kWidth, kHeight));
  const auto headers = BitmapFileHeaders(kWidth, kHeight);
  std::copy(headers.begin(), headers.end(), file.begin());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto c = ColourAt(x, y);
      std::copy(c.begin(), c.end(),
                file.begin() + kBitmapHeadersSize + (kHeight - 1 - y) * RowStride(kWidth) + x * 3);
    }
  }
  return file;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  // Writes v little-endian, as bitmap headers store their fields.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A CF_DIB of the test picture: `headerSize` bytes of header, `bits` per
// pixel, rows top-down when asked, and with `masks` when given (after a
// 40-byte header, inside a longer one).
std::vector<std::uint8_t> Dib(std::uint32_t headerSize, int bits, bool topDown,
                              std::optional<std::array<std::uint32_t, 3>> masks = std::nullopt) {
  // A header longer than 40 bytes already holds the masks at offset 40, so only a 40-byte header
  // gets 12 more bytes for them.
  const std::size_t masksBytes = masks && headerSize == 40 ? 12 : 0;
  // Each row is rounded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which makes 4
  // words or 16 bytes; at 32 bits a row is 20 bytes.
  const std::size_t stride = (kWidth * bits + 31) / 32 * 4;
  std::vector<std::uint8_t> dib(headerSize + masksBytes + stride * kHeight);
  Put32(dib, 0, headerSize);
  Put32(dib, 4, kWidth);
  // A negative height marks rows stored top-down.
  Put32(dib, 8, static_cast<std::uint32_t>(topDown ? -kHeight : kHeight));
  dib[12] = 1;
  dib[14] = static_cast<std::uint8_t>(bits);
  // 3 marks bit-field masks; 0 marks plain pixels with no masks.
  Put32(dib, 16, masks ? 3 : 0);
  if (masks) {
    for (int i = 0; i < 3; ++i) Put32(dib, 40 + 4 * i, (*masks)[i]);
  }
  const std::size_t pixels = headerSize + masksBytes;
  for (int y = 0; y < kHeight; ++y) {
    const std::size_t row = pixels + (topDown ? y : kHeight - 1 - y) * stride;
    for (int x = 0; x < kWidth; ++x) {
      const auto c = ColourAt(x, y);
      if (bits == 24) {
        std::copy(c.begin(), c.end(), dib.begin() + row + x * 3);
      } else if (masks && (*masks)[0] == 0xFF) {  // red in the low byte
        // With red in the low byte, the pixel is written red, green, blue going up, with alpha
        // 0xFF in the top byte.
        Put32(dib, row + x * 4, c[2] | c[1] << 8 | c[0] << 16 | 0xFFu << 24);
      } else {
        Put32(dib, row + x * 4, c[0] | c[1] << 8 | c[2] << 16);  // alpha 0: ignored
      }
    }
  }
  return dib;
}

// A PNG of the test picture written by libpng, in colour with alpha 255.
std::vector<std::uint8_t> RgbaPng() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto c = ColourAt(x, y);
      // ColourAt gives blue first, so the channels are reversed into red, green, blue, then alpha.
      rgba.insert(rgba.end(), {c[2], c[1], c[0], 255});
    }
  }
  png_alloc_size_t size = 0;
  // The first call, with no buffer, only reports the size needed; the second fills a buffer of
  // that size.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<std::uint8_t> png(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
  png.resize(size);
  return png;
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
  // The length is big-endian. The CRC covers the type and the data but not the length, so typeAt
  // marks where it starts.
  for (int shift = 24; shift >= 0; shift -= 8)
    png.push_back(static_cast<std::uint8_t>(data.size() >> shift));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  const auto crc = crc32(0, png.data() + typeAt, static_cast<uInt>(data.size() + 4));
  for (int shift = 24; shift >= 0; shift -= 8)
    png.push_back(static_cast<std::uint8_t>(crc >> shift));
}

// A PNG made by hand: the rows as they are stored, each after its filter
// byte, deflated into one IDAT.
std::vector<std::uint8_t> HandPng(std::uint32_t w, std::uint32_t h, std::uint8_t depth,
                                  std::uint8_t type, const std::vector<std::uint8_t>& rows,
                                  const std::vector<std::uint8_t>& palette = {},
                                  std::uint8_t interlace = 0) {
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header(13);
  for (int i = 0; i < 4; ++i) {
    // IHDR holds width and height big-endian, then depth and colour type; compression and filter
    // method stay 0, and interlace sits at byte 12.
    header[i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
  }
  header[8] = depth;
  header[9] = type;
  header[12] = interlace;
  Chunk(png, "IHDR", header);
  if (!palette.empty()) Chunk(png, "PLTE", palette);
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> deflated(size);
  // compress writes a zlib stream, which is what IDAT carries, and the whole stream goes into one
  // IDAT.
  EXPECT_EQ(compress(deflated.data(), &size, rows.data(), static_cast<uLong>(rows.size())), Z_OK);
  deflated.resize(size);
  Chunk(png, "IDAT", deflated);
  Chunk(png, "IEND", {});
  return png;
}

using Rgb = std::array<int, 3>;

// The pixels of a picture, top row first, as red, green, blue.
std::vector<Rgb> PixelsOf(const Picture& picture) {
  // Reads back through the bitmap file's layout (rows bottom-up, padded to RowStride, blue first)
  // and returns red, green, blue with the top row first.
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

// For grey, Sub then Up: the first row gives 10 and 10 + 5 = 15, and the second adds 1 and 2 to
// those to give 11 and 17. In the two-bit palette case, 0x24 holds indices 0, 2 and 1 from the
// high bits down. For one-bit grey, 0xA0 gives 1, 0, 1: white, black, white. Alpha is composed
// over white, so 128 on (0, 100, 200) gives 127, 177, 227. Sixteen-bit samples keep their high
// bytes.
TEST(PngPicture, ReadsEveryColourTypeDepthAndFilter) {
  // Paeth for the second pixel of the colour case: left is (11, 21, 31), above is (9, 14, 19),
  // above-left is (10, 20, 30). The predictor picks above-left for red and above for green and
  // blue, each plus the stored 1, giving (11, 15, 20). In the interlaced case, pass 1 holds the
  // top-left pixel, pass 6 the top-right, and pass 7 the whole second row, each behind its own
  // filter byte.
  const struct {
    const char* what;
    std::vector<std::uint8_t> png;
    std::vector<Rgb> pixels;
  } cases[] = {
      {"grey, Sub then Up",
       HandPng(2, 2, 8, 0, {1, 10, 5, 2, 1, 2}),
       {{10, 10, 10}, {15, 15, 15}, {11, 11, 11}, {17, 17, 17}}},
      {"colour, Average then Paeth",
       HandPng(2, 2, 8, 2, {3, 10, 20, 30, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1}),
       {{10, 20, 30}, {9, 14, 19}, {11, 21, 31}, {11, 15, 20}}},
      {"two-bit palette",
       HandPng(3, 1, 2, 3, {0, 0x24}, {1, 2, 3, 40, 50, 60, 7, 8, 9}),
       {{1, 2, 3}, {7, 8, 9}, {40, 50, 60}}},
      {"grey and alpha over white",
       HandPng(2, 1, 8, 4, {0, 0, 0, 100, 255}),
       {{255, 255, 255}, {100, 100, 100}}},
      {"colour and half alpha", HandPng(1, 1, 8, 6, {0, 0, 100, 200, 128}), {{127, 177, 227}}},
      {"16-bit colour",
       HandPng(1, 1, 16, 2, {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}),
       {{0x12, 0x56, 0x9A}}},
      {"one-bit grey",
       HandPng(3, 1, 1, 0, {0, 0xA0}),
       {{255, 255, 255}, {0, 0, 0}, {255, 255, 255}}},
      {"interlaced grey: passes 1, 6 and 7 hold the four pixels",
       HandPng(2, 2, 8, 0, {0, 10, 0, 20, 0, 30, 40}, {}, 1),
       {{10, 10, 10}, {20, 20, 20}, {30, 30, 30}, {40, 40, 40}}},
  };
  // Each case must decode, and it must give exactly the listed pixels in order.
  for (const auto& c : cases) {
    const auto picture = PictureFromPng(c.png);
    ASSERT_TRUE(picture) << c.what;
    EXPECT_EQ(PixelsOf(*picture), c.pixels) << c.what;
  }
}

// Each file has correct chunks and CRCs but content that must be refused: interlace method 2, rows
// a byte short or too long, filter 5, palette type without PLTE, depth 4 in colour, ten billion
// pixels, or 30 million bytes of rows from a few deflated bytes.
TEST(PngPicture, WhatItDoesNotReadGivesNothing) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> png;
  } cases[] = {
      {"an interlacing method that does not exist", HandPng(1, 1, 8, 0, {0, 0}, {}, 2)},
      {"interlaced rows one byte short", HandPng(2, 2, 8, 0, {0, 10, 0, 20, 0, 30}, {}, 1)},
      {"an unknown filter", HandPng(1, 1, 8, 0, {5, 0})},
      {"rows longer than the header says", HandPng(1, 1, 8, 0, {0, 0, 0, 0})},
      {"rows shorter", HandPng(2, 2, 8, 0, {0, 0, 0})},
      {"a palette picture without its palette", HandPng(1, 1, 8, 3, {0, 0})},
      {"a depth the colour type has not", HandPng(1, 1, 4, 2, {0, 0})},
      {"more pixels than a pin may have", HandPng(100000, 100000, 8, 0, {0, 0})},
      {"rows far more than the data could inflate to", HandPng(30000, 1000, 8, 0, {0, 0})},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFromPng(c.png), std::nullopt) << c.what;
}

class ClipboardPicture : public testing::SimDesktopTest {
 protected:
  // Takes the picture from the fixture's clipboard the way a pin does.
  ClipboardPictureResult Read() { return ReadPictureForPin(desktop_, 0); }
};

// Every common form must become the same bottom-up 24-bit file, whatever its row order, 32-bit
// layout, mask order, or header size of 40, 108 or 124 bytes.
TEST_F(ClipboardPicture, ReadsTheBitmapOtherProgramsPutThereInEachCommonForm) {
  const struct {
    const char* form;
    std::vector<std::uint8_t> dib;
  } cases[] = {
      {"24 bits bottom-up", Dib(40, 24, false)},
      {"24 bits top-down", Dib(40, 24, true)},
      {"32 bits", Dib(40, 32, false)},
      {"32 bits with masks",
       Dib(40, 32, true, std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF})},
      {"32 bits with red low",
       Dib(40, 32, false, std::array<std::uint32_t, 3>{0xFF, 0xFF00, 0xFF0000})},
      {"124-byte header with masks",
       Dib(124, 32, true, std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF})},
      {"108-byte header", Dib(108, 24, false)},
  };
  for (const auto& c : cases) {
    // With no PNG given, only the bitmap is on the clipboard, so the form read must be Bitmap.
    desktop_.PutPictureFromAnotherProgram(c.dib, std::nullopt);
    const ClipboardPictureResult result = Read();
    EXPECT_EQ(result.outcome, ClipboardPictureOutcome::Read) << c.form;
    EXPECT_EQ(result.form, ClipboardPictureForm::Bitmap) << c.form;
    ASSERT_TRUE(result.picture) << c.form;
    EXPECT_EQ(result.picture->size, (PixelSize{kWidth, kHeight})) << c.form;
    EXPECT_EQ(result.picture->bitmapFile, ExpectedFile()) << c.form;
  }
}

TEST_F(ClipboardPicture, ReadsAnEightBitBitmapThroughItsColourTable) {
  // Two colours in a table of two entries; the rows are indices.
  std::vector<std::uint8_t> dib(40 + 8 + 4 * 2);
  Put32(dib, 0, 40);
  Put32(dib, 4, 3);
  Put32(dib, 8, 2);
  dib[12] = 1;
  dib[14] = 8;
  Put32(dib, 32, 2);
  const std::uint8_t table[] = {1, 2, 3, 0, 250, 251, 252, 0};
  std::copy(std::begin(table), std::end(table), dib.begin() + 40);
  const std::uint8_t rows[] = {0, 1, 0, 0, /* top */ 1, 1, 5, 0};  // 5: past the table
  std::copy(std::begin(rows), std::end(rows), dib.begin() + 48);
  const auto picture = PictureFromDib(dib);
  ASSERT_TRUE(picture);
  const std::vector<std::uint8_t> pixels(picture->bitmapFile.begin() + kBitmapHeadersSize,
                                         picture->bitmapFile.end());
  // The output is bottom-up too, each row 9 bytes padded to 12, and index 5, past the two-entry
  // table, comes out black.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1,   2,   3,   250, 251, 252, 1, 2, 3, 0, 0, 0,  //
                                               250, 251, 252, 250, 251, 252, 0, 0, 0, 0, 0, 0}));
}

// With only a PNG on the clipboard, the PNG is read and decodes to the same file. A PNG from the
// program's own encoder must read back the same way.
TEST_F(ClipboardPicture, ReadsThePngWhereThereIsNoBitmap) {
  desktop_.PutPictureFromAnotherProgram(std::nullopt, RgbaPng());
  ClipboardPictureResult result = Read();
  EXPECT_EQ(result.outcome, ClipboardPictureOutcome::Read);
  EXPECT_EQ(result.form, ClipboardPictureForm::Png);
  ASSERT_TRUE(result.picture);
  EXPECT_EQ(result.picture->bitmapFile, ExpectedFile());

  // The program's own encoder writes colour without alpha, filtered row by row.
  const auto own = desktop_.EncodePng(ExpectedFile());
  ASSERT_TRUE(own);
  desktop_.PutPictureFromAnotherProgram(std::nullopt, *own);
  result = Read();
  ASSERT_TRUE(result.picture);
  EXPECT_EQ(result.picture->bitmapFile, ExpectedFile());
}

TEST_F(ClipboardPicture, ThePngServesWhenTheBitmapIsInAFormNotRead) {
  // A bitmap in a form that is not read does not hide the PNG: the PNG is used instead, and
  // something is logged.
  std::vector<std::uint8_t> compressed = Dib(40, 24, false);
  Put32(compressed, 16, 1);  // run-length encoded
  desktop_.PutPictureFromAnotherProgram(compressed, RgbaPng());
  const ClipboardPictureResult result = Read();
  EXPECT_EQ(result.form, ClipboardPictureForm::Png);
  ASSERT_TRUE(result.picture);
  EXPECT_EQ(result.picture->bitmapFile, ExpectedFile());
  EXPECT_FALSE(desktop_.LogLines().empty());
}

TEST_F(ClipboardPicture, TheProgramsOwnCopyReadsBackAsItsBitmap) {
  // The program's own copy must read back byte for byte.
  desktop_.PutBitmapOnClipboard(0, ExpectedFile(), {});
  const ClipboardPictureResult result = Read();
  ASSERT_TRUE(result.picture);
  EXPECT_EQ(result.picture->bitmapFile, ExpectedFile());
}

TEST_F(ClipboardPicture, NeitherFormIsNoPictureAndAHeldClipboardIsSaidSo) {
  // An empty clipboard and one with only text both give NoPicture with no picture. A clipboard
  // held by another program gives ClipboardHeld even with a bitmap on it.
  EXPECT_EQ(Read().outcome, ClipboardPictureOutcome::NoPicture);  // empty
  desktop_.PutTextOnClipboard("text only");
  EXPECT_EQ(Read().outcome, ClipboardPictureOutcome::NoPicture);
  EXPECT_EQ(Read().picture, std::nullopt);
  desktop_.PutPictureFromAnotherProgram(Dib(40, 24, false), std::nullopt);
  desktop_.HoldClipboardElsewhere(true);
  EXPECT_EQ(Read().outcome, ClipboardPictureOutcome::ClipboardHeld);
  // Pins the exact text the user is shown.
  EXPECT_EQ(std::string(kNoPictureOnClipboardText), "剪贴板中没有图片");
}

TEST_F(ClipboardPicture, APictureThatCannotBeReadIsToldApartFromNoPicture) {
  // Unreadable means a picture form was there but none could be decoded. A bitmap that stops short
  // is still passed over when a good PNG is beside it.
  std::vector<std::uint8_t> shortBitmap = Dib(40, 24, false);
  shortBitmap.pop_back();
  std::vector<std::uint8_t> damagedPng = RgbaPng();
  damagedPng[damagedPng.size() - 20] ^= 0x40;
  const struct {
    const char* what;
    std::optional<std::vector<std::uint8_t>> dib;
    std::optional<std::vector<std::uint8_t>> png;
    ClipboardPictureOutcome outcome;
  } cases[] = {
      {"a bitmap that stops short", shortBitmap, std::nullopt, ClipboardPictureOutcome::Unreadable},
      {"a damaged PNG", std::nullopt, damagedPng, ClipboardPictureOutcome::Unreadable},
      {"neither form readable", shortBitmap, damagedPng, ClipboardPictureOutcome::Unreadable},
      {"an empty bitmap", std::vector<std::uint8_t>{}, std::nullopt,
       ClipboardPictureOutcome::Unreadable},
      {"the PNG read where the bitmap is not", shortBitmap, RgbaPng(),
       ClipboardPictureOutcome::Read},
      {"neither form there", std::nullopt, std::nullopt, ClipboardPictureOutcome::NoPicture},
  };
  for (const auto& c : cases) {
    const std::size_t linesBefore = desktop_.LogLines().size();
    desktop_.PutPictureFromAnotherProgram(c.dib, c.png);
    const ClipboardPictureResult result = Read();
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    // A picture comes back only when the outcome is Read.
    EXPECT_EQ(result.picture.has_value(), c.outcome == ClipboardPictureOutcome::Read) << c.what;
    // The log keeps what could not be read.
    const bool logged = desktop_.LogLines().size() > linesBefore;
    // Something is logged whenever a form was there, the Read case included, since its bitmap
    // failed before the PNG served.
    EXPECT_EQ(logged, c.outcome != ClipboardPictureOutcome::NoPicture) << c.what;
  }
}

TEST_F(ClipboardPicture, BitmapsThatStopShortOrLieAboutTheirSizeAreNotRead) {
  const std::vector<std::uint8_t> good = Dib(40, 24, false);
  std::vector<std::vector<std::uint8_t>> bad;
  // Case 0 is one byte short and case 1 stops inside the 40-byte header; each later case edits one
  // field. The last sets colours used to 0, which a 24-bit bitmap does not need, so that one must
  // still decode.
  bad.emplace_back(good.begin(), good.end() - 1);  // one byte short
  bad.emplace_back(good.begin(), good.begin() + 39);
  for (const auto& [offset, value] : std::initializer_list<std::pair<std::size_t, std::uint32_t>>{
           {0, 64},          // a header size no bitmap has
           {4, 0},           // no width
           {4, 0x80000000},  // negative width
           {8, 0},           // no height
           {8, 0x7FFFFFFF},  // rows that are not there
           {4, 0x7FFFFFFF},  // nor are these
           {14, 2},          // 2 bits, no depth of a bitmap
           {14, 0},          // no depth
           {16, 3},          // masks with 24 bits
           {32, 0}}) {
    std::vector<std::uint8_t> dib = good;
    // The bit count is a 16-bit field whose high byte is already 0, so writing one byte sets the
    // whole field.
    if (offset == 14) {
      dib[14] = static_cast<std::uint8_t>(value);
    } else {
      Put32(dib, offset, value);
    }
    bad.push_back(dib);
  }
  for (std::size_t i = 0; i < bad.size(); ++i) {
    if (i == bad.size() - 1) {
      EXPECT_TRUE(PictureFromDib(bad[i])) << "colours used 0 is no harm for 24 bits";
      continue;
    }
    EXPECT_EQ(PictureFromDib(bad[i]), std::nullopt) << "case " << i;
  }
}

TEST_F(ClipboardPicture, DamagedPngsAreNotRead) {
  const std::vector<std::uint8_t> good = RgbaPng();
  ASSERT_TRUE(PictureFromPng(good));
  std::vector<std::vector<std::uint8_t>> bad;
  // Cutting 13 bytes removes the 12-byte IEND and one byte before it. Keeping only 20 bytes leaves
  // the signature and part of IHDR. A zeroed first byte breaks the signature, and a flip inside
  // the IHDR data no longer matches its CRC. Each of these, and an empty input, must be refused.
  bad.emplace_back(good.begin(), good.end() - 13);  // no IEND
  bad.emplace_back(good.begin(), good.begin() + 20);
  bad.push_back(good);
  bad.back()[0] = 0;  // the signature
  bad.push_back(good);
  bad.back()[20] ^= 1;  // the header's width, and so its CRC
  bad.push_back(good);
  bad.back()[good.size() - 20] ^= 0x40;  // inside the pixel data
  bad.push_back(std::vector<std::uint8_t>{});
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_EQ(PictureFromPng(bad[i]), std::nullopt) << "case " << i;
  }
}

}  // namespace
}  // namespace morrowlin
