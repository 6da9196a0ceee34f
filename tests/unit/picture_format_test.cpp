// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "capture/overlay/overlay.h"
#include "capture/picture/picture_file_name.h"
#include "core/bitmap_file.h"
#include "core/picture_format.h"
#include "png_decode.h"
#include "screen_bitmap.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::GrabScreenBitmap;
using testing::HasPngSignature;
using testing::PngAsBitmapFile;

// Each case runs the name through both checks. Case does not matter, and only the text after the
// last dot of the file's own name counts: "shot.png.exe" is not a picture, while "shot.bmp.png" is
// a PNG. A dot in a folder name ("out.png\\shot") is no extension, and neither is a bare ".png".
// Any name that is not a picture still gets Bitmap as its format, so the format alone cannot tell
// whether the file may be opened.
TEST(PictureFormat, FollowsTheExtensionInAnyCaseAndOnlyAPictureIsOpened) {
  const struct {
    const char* name;
    PictureFormat format;
    bool opened;
  } cases[] = {
      {"C:\\out\\shot.png", PictureFormat::Png, true},
      {"C:\\out\\SHOT.PNG", PictureFormat::Png, true},
      {"C:\\out\\shot.pNg", PictureFormat::Png, true},
      {"C:\\out\\shot.bmp", PictureFormat::Bitmap, true},
      {"C:\\out\\Second.BMP", PictureFormat::Bitmap, true},
      {"C:\\out\\shot.cmd", PictureFormat::Bitmap, false},
      {"C:\\out\\shot.png.exe", PictureFormat::Bitmap, false},
      {"C:\\out\\shot.bmp.png", PictureFormat::Png, true},
      {"C:\\out.png\\shot", PictureFormat::Bitmap, false},
      {"C:\\out\\shotpng", PictureFormat::Bitmap, false},
      {".png", PictureFormat::Bitmap, false},
      {"", PictureFormat::Bitmap, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatOfFileName(c.name), c.format) << c.name;
    EXPECT_EQ(IsPictureFileName(c.name), c.opened) << c.name;
  }
}

// A typed extension always wins over the chosen type, even an unknown one like ".cmd". Only a name
// with no extension gets the type's extension. Type index 0, or 3 (past the filter's two types),
// leaves the name unchanged, and so does an empty name.
TEST(PictureFormat, ANameWithoutExtensionGetsTheChosenTypesOne) {
  const struct {
    const char* name;
    int filterIndex;
    const char* saved;
  } cases[] = {
      {"C:\\out\\shot", 1, "C:\\out\\shot.bmp"},
      {"C:\\out\\shot", 2, "C:\\out\\shot.png"},
      {"C:\\my.pictures\\shot", 2, "C:\\my.pictures\\shot.png"},
      {"C:\\out\\shot.bmp", 2, "C:\\out\\shot.bmp"},  // typed: kept, a bitmap
      {"C:\\out\\shot.png", 1, "C:\\out\\shot.png"},
      {"C:\\out\\shot.cmd", 2, "C:\\out\\shot.cmd"},
      {"C:\\out\\shot", 3, "C:\\out\\shot"},  // no such type
      {"C:\\out\\shot", 0, "C:\\out\\shot"},
      {"", 2, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameWithTypeExtension(c.name, kSaveFilter, c.filterIndex), c.saved)
        << c.name << " type " << c.filterIndex;
  }
  // Type indexes count from 1. A type gets an extension only when it has exactly one concrete
  // pattern. "*.*" and the two-pattern "*.bmp;*.png" give none, and "*.png" gives ".png".
  EXPECT_EQ(FilterTypeExtension("All|*.*|Pictures|*.bmp;*.png|PNG|*.png", 1), "");
  EXPECT_EQ(FilterTypeExtension("All|*.*|Pictures|*.bmp;*.png|PNG|*.png", 2), "");
  EXPECT_EQ(FilterTypeExtension("All|*.*|Pictures|*.bmp;*.png|PNG|*.png", 3), ".png");
}

// Only a case-insensitive exact "png" picks PNG. Near misses such as "pngx" or ".png", and an
// empty value, fall back to Bitmap. The two config values are then checked to read back as
// written.
TEST(PictureFormat, OnlyPngInAnyCaseInConfigIniChoosesPng) {
  const struct {
    const char* value;
    PictureFormat format;
  } cases[] = {
      {"png", PictureFormat::Png},     {"PNG", PictureFormat::Png},
      {"Png", PictureFormat::Png},     {"bmp", PictureFormat::Bitmap},
      {"", PictureFormat::Bitmap},     {"garbage", PictureFormat::Bitmap},
      {"pngx", PictureFormat::Bitmap}, {".png", PictureFormat::Bitmap},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFromConfigValue(c.value), c.format) << c.value;
  EXPECT_STREQ(ConfigValueOf(PictureFormat::Png), "png");
  EXPECT_STREQ(ConfigValueOf(PictureFormat::Bitmap), "bmp");
}

class PngEncoderTest : public testing::SimDesktopTest {
 protected:
  PngEncoderTest() { desktop_.PaintTestPattern(); }
};

TEST_F(PngEncoderTest, EncodesEveryPixelOfTheBitmapWhateverItsRowPadding) {
  // 199 pixels: rows of 597 bytes padded to 600; 1 pixel: 3 padded to 4.
  for (const auto& [w, h] : {std::pair{199, 99}, {200, 100}, {1, 1}, {640, 480}}) {
    // Odd widths exercise row padding: a width of 1 has 3 data bytes padded to 4. Decoding the PNG
    // back into a bitmap file must give the grabbed bytes exactly, padding included.
    const auto bitmap = GrabScreenBitmap(desktop_, 0, 0, w, h);
    ASSERT_TRUE(bitmap.has_value());
    const auto png = desktop_.EncodePng(*bitmap);
    ASSERT_TRUE(png.has_value()) << w << "x" << h;
    EXPECT_TRUE(HasPngSignature(*png));
    EXPECT_EQ(PngAsBitmapFile(*png), *bitmap) << w << "x" << h;
  }
}

TEST_F(PngEncoderTest, RefusesWhatIsNoWholeBitmap) {
  // Each broken copy differs from a good 20 x 10 bitmap in one way: it is empty, one byte short, 8
  // bits per pixel, or 0x7F written into the top byte of the little-endian width, which makes the
  // width enormous. The encoder must refuse every one of them.
  auto bitmap = *GrabScreenBitmap(desktop_, 0, 0, 20, 10);
  auto shortened = bitmap;
  shortened.pop_back();
  auto eightBits = bitmap;
  eightBits[kBitCountOffset] = 8;
  auto hugeWidth = bitmap;
  hugeWidth[kWidthOffset + 3] = 0x7F;
  for (const auto& file : {std::vector<std::uint8_t>{}, shortened, eightBits, hugeWidth}) {
    EXPECT_FALSE(desktop_.EncodePng(file).has_value());
  }
}

}  // namespace
}  // namespace morrowlin
