// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/bitmap_file.h"
#include "screen_bitmap.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::GrabScreenBitmap;

// Every crop is taken from a capture of the painted test pattern, so each pixel has a known
// colour.
class BitmapCrop : public testing::SimDesktopTest {
 protected:
  BitmapCrop() { desktop_.PaintTestPattern(); }
};

// Cropping the full-screen file must give, byte for byte, the file a direct capture of that region
// writes, headers included. The cases take both corner pixels, the whole screen, and a 5-pixel
// width, whose 15 bytes a row pad to 16.
TEST_F(BitmapCrop, ACropEqualsACaptureOfTheSameRegion) {
  const auto screen = *GrabScreenBitmap(desktop_, 0, 0, 640, 480);
  const PixelRect cases[] = {
      {0, 0, 1, 1}, {101, 51, 200, 100}, {639, 479, 1, 1}, {3, 7, 5, 3}, {0, 0, 640, 480}};
  for (const PixelRect& r : cases) {
    EXPECT_EQ(*CropBitmapFile(screen, r), *GrabScreenBitmap(desktop_, r.x, r.y, r.w, r.h))
        << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
}

// The cases run past the left and top, the right and bottom, and lie wholly to the right and
// wholly to the left; both ways must fill all of it with zeros.
TEST_F(BitmapCrop, PartsOutsideTheImageAreBlackLikeACaptureOffTheScreen) {
  const auto screen = *GrabScreenBitmap(desktop_, 0, 0, 640, 480);
  const PixelRect cases[] = {
      {-3, -2, 10, 10}, {635, 475, 10, 10}, {700, 10, 4, 4}, {-20, 10, 5, 5}};
  for (const PixelRect& r : cases) {
    EXPECT_EQ(*CropBitmapFile(screen, r), *GrabScreenBitmap(desktop_, r.x, r.y, r.w, r.h))
        << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
}

// A file cut to 100 of its 54 + 24 x 8 = 246 bytes must be refused rather than cropped in part.
TEST_F(BitmapCrop, EmptyRegionsAndForeignBytesGiveNothing) {
  const auto screen = *GrabScreenBitmap(desktop_, 0, 0, 8, 8);
  EXPECT_FALSE(CropBitmapFile(screen, {0, 0, 0, 5}).has_value());
  EXPECT_FALSE(CropBitmapFile(screen, {0, 0, 5, -1}).has_value());
  EXPECT_FALSE(CropBitmapFile({}, {0, 0, 1, 1}).has_value());
  auto truncated = screen;
  truncated.resize(100);
  EXPECT_FALSE(CropBitmapFile(truncated, {0, 0, 1, 1}).has_value());
  // A header whose width makes the image size overflow 32 bits.
  auto huge = screen;
  // Width is a little-endian 32-bit field at offset 18, and byte 21 is its top byte, so the header
  // now claims far more pixels than the 8 x 8 file holds.
  huge[21] = 0x40;  // width 0x40000008
  EXPECT_FALSE(CropBitmapFile(huge, {0, 0, 4, 4}).has_value());
}

}  // namespace
}  // namespace morrowlin
