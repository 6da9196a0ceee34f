// SPDX-License-Identifier: MIT
// The PNG direct capture reads the screen in bands and deflates each band
// while the next is read: the file must be the picture of the whole region
// as one read gives it, and a band that cannot be read must leave nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "capture/direct/direct_capture.h"
#include "core/picture_format.h"
#include "direct_capture_fixture.h"
#include "png_decode.h"
#include "screen_bitmap.h"

namespace morrowlin {
namespace {

using testing::GrabScreenBitmap;
using testing::ReadBytes;

class DirectCapturePngTest : public testing::DirectCaptureTest {
 protected:
  DirectCapturePngTest() { state_.DirectCapture.Format = PictureFormat::Png; }

  // The remembered region as the pixels x, y, w x h (config.ini's twips:
  // the region's inside is a pixel in from the border drawn around it).
  void Remember(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    state_.Selection.Left = (x - 1) * 15;
    state_.Selection.Top = (y - 1) * 15;
    state_.Selection.Width = (w + 2) * 15;
    state_.Selection.Height = (h + 2) * 15;
  }

  int BitBlts() const {
    return static_cast<int>(
        std::count(desktop_.GdiCalls().begin(), desktop_.GdiCalls().end(), std::string("BitBlt")));
  }
};

TEST_F(DirectCapturePngTest, ReadInBandsTheFileIsTheWholeRegionAsOneReadShowsIt) {
  // Tall enough for several bands, not a whole number of them; the region
  // runs off the screen's right and bottom edges, which must be black in
  // every band.
  struct Region {
    std::int32_t x, y, w, h;
  };
  for (const Region r :
       {Region{20, 10, 301, 203}, Region{400, 100, 301, 420}, Region{3, 4, 1, 1}}) {
    Remember(r.x, r.y, r.w, r.h);
    std::filesystem::remove_all(AppPath("cap"));
    std::filesystem::create_directory(AppPath("cap"));
    const int before = BitBlts();
    const auto written = DirectCapture(state_, desktop_);
    ASSERT_TRUE(written.Written()) << r.w << "x" << r.h;
    const int bands = BitBlts() - before;
    EXPECT_EQ(testing::PngAsBitmapFile(ReadBytes(AppPath("cap/2008-04-12 15-10-58.png"))),
              GrabScreenBitmap(desktop_, r.x, r.y, r.w, r.h))
        << r.w << "x" << r.h;
    EXPECT_EQ(bands == 1, r.h == 1) << "a tall region is read in bands: " << bands;
    EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
  }
}

TEST_F(DirectCapturePngTest, ABitmapCaptureStillReadsTheRegionInOneGo) {
  // Its file is the bitmap the screen was read into: nothing to overlap.
  Remember(20, 10, 301, 420);
  state_.DirectCapture.Format = PictureFormat::Bitmap;
  const int before = BitBlts();
  ASSERT_TRUE(DirectCapture(state_, desktop_).Written());
  EXPECT_EQ(BitBlts() - before, 1);
}

TEST_F(DirectCapturePngTest, ABandThatCannotBeReadLeavesNoFileAndHoldsNothing) {
  Remember(20, 10, 301, 400);
  for (const int readBands : {0, 1, 3}) {
    desktop_.FailGdi(sim::SimScreen::GdiFault::BitBlt, readBands);
    const auto written = DirectCapture(state_, desktop_);
    EXPECT_EQ(written.outcome, DirectCaptureOutcome::NotGrabbed) << readBands;
    EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap"))) << readBands;
    EXPECT_EQ(desktop_.WholeFileWrites(), 0);
    EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
  }
  desktop_.FailGdi(sim::SimScreen::GdiFault::None);
  EXPECT_TRUE(DirectCapture(state_, desktop_).Written()) << "the next capture works";
}

TEST_F(DirectCapturePngTest, AFileThatCannotBeEncodedOrWrittenAfterTheBandsLeavesNothing) {
  Remember(20, 10, 301, 400);
  desktop_.FailPngEncoding(true);
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NotWritten);
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  desktop_.FailPngEncoding(false);
  desktop_.FillDisk(true);
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NotWritten);
  EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap")));
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
  EXPECT_EQ(desktop_.LogLines().size(), 2u) << "each failure told once";
}

TEST_F(DirectCapturePngTest, NamesTakenMeanwhileGetTheSameFileUnderTheNextName) {
  // Deflated once, written under whichever name is free when it is made.
  Remember(20, 10, 301, 203);
  desktop_.AppearBeforeNextNewFile(state_.Folders.CaptureDir + "\\2008-04-12 15-10-58.png");
  const auto written = DirectCapture(state_, desktop_);
  ASSERT_TRUE(written.Written());
  EXPECT_EQ(written.file, state_.Folders.CaptureDir + "\\2008-04-12 15-10-58 (2).png");
  EXPECT_EQ(desktop_.PngEncodings(), 1);
  EXPECT_EQ(testing::PngAsBitmapFile(ReadBytes(AppPath("cap/2008-04-12 15-10-58 (2).png"))),
            GrabScreenBitmap(desktop_, 20, 10, 301, 203));
}

}  // namespace
}  // namespace morrowlin
