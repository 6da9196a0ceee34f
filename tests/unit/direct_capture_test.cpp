// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "capture/direct/direct_capture.h"
#include "capture/grab/frozen_screen.h"
#include "core/picture_format.h"
#include "direct_capture_fixture.h"
#include "png_decode.h"
#include "screen_bitmap.h"

namespace morrowlin {
namespace {

using testing::GrabScreenBitmap;
using testing::ReadBytes;
using testing::WriteText;

using testing::DirectCaptureTest;

// Each field below a hundred is padded to two digits, so a month of 1 becomes 01 and a second of 5
// becomes 05.
TEST(TimestampText, IsZeroPaddedWithHyphens) {
  EXPECT_EQ(TimestampText({2008, 4, 12, 15, 10, 58}), "2008-04-12 15-10-58");
  EXPECT_EQ(TimestampText({2026, 1, 2, 3, 4, 5}), "2026-01-02 03-04-05");
}

// The fixture's twips become pixels by dividing by 15 and stepping one pixel inside the border: x
// = 150/15 + 1 = 11, y = 75/15 + 1 = 6, width 300/15 - 2 = 18 and height 150/15 - 2 = 8.
TEST_F(DirectCaptureTest, WritesTheRememberedRegionUnderATimeStampedName) {
  const auto written = DirectCapture(state_, desktop_);
  ASSERT_TRUE(written.Written());
  EXPECT_EQ(written.file, state_.Folders.CaptureDir + "\\2008-04-12 15-10-58.bmp");
  const auto file = ReadBytes(AppPath("cap/2008-04-12 15-10-58.bmp"));
  ASSERT_EQ(file.size(), 54u + 56 * 8);  // 18 pixels: 54 bytes padded to 56
  // The header's width field holds 18 and its height field a positive 8; a positive height means
  // the rows are stored bottom row first.
  EXPECT_EQ(file[18], 18);
  EXPECT_EQ(file[22], 8);
  // The first stored row is the bottom one, y = 6 + 7.
  const auto colour = sim::SimDesktop::PatternColour(11, 13);
  // Each pixel is three bytes, written lowest byte of the colour value first.
  EXPECT_EQ(file[54], colour & 0xFF);
  EXPECT_EQ(file[55], (colour >> 8) & 0xFF);
  EXPECT_EQ(file[56], (colour >> 16) & 0xFF);
  EXPECT_EQ(state_.Selection.Left, 150) << "the selection is not changed";
}

TEST_F(DirectCaptureTest, CapturesWithinOneSecondKeepEveryFile) {
  // Three captures fall in the same simulated second: the first takes the plain name and the
  // others take the lowest free copy number.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(DirectCapture(state_, desktop_).Written());
  EXPECT_TRUE(std::filesystem::exists(AppPath("cap/2008-04-12 15-10-58.bmp")));
  EXPECT_TRUE(std::filesystem::exists(AppPath("cap/2008-04-12 15-10-58 (2).bmp")));
  EXPECT_TRUE(std::filesystem::exists(AppPath("cap/2008-04-12 15-10-58 (3).bmp")));

  // A new second frees the plain name again, so the copy numbers count per timestamp.
  desktop_.SetNow({2008, 4, 12, 15, 10, 59});
  EXPECT_EQ(DirectCapture(state_, desktop_).file,
            state_.Folders.CaptureDir + "\\2008-04-12 15-10-59.bmp");
}

TEST_F(DirectCaptureTest, WithPngTheRegionIsAPngNamedLikeTheBitmapsWithTheirCopyNumbers) {
  state_.DirectCapture.Format = PictureFormat::Png;
  // The region is grabbed once here, and both PNGs written below must decode to this same bitmap.
  const auto bitmap = GrabScreenBitmap(desktop_, 11, 6, 18, 8);
  for (const char* name : {"2008-04-12 15-10-58.png", "2008-04-12 15-10-58 (2).png"}) {
    const auto written = DirectCapture(state_, desktop_);
    ASSERT_TRUE(written.Written()) << name;
    EXPECT_EQ(written.file, state_.Folders.CaptureDir + "\\" + name);
    EXPECT_EQ(testing::PngAsBitmapFile(ReadBytes(AppPath(std::string("cap/") + name))), bitmap)
        << name;
  }
  // Bitmaps and PNGs of the same second are numbered apart: each extension
  // counts its own names.
  state_.DirectCapture.Format = PictureFormat::Bitmap;
  EXPECT_EQ(DirectCapture(state_, desktop_).file,
            state_.Folders.CaptureDir + "\\2008-04-12 15-10-58.bmp");
}

TEST_F(DirectCaptureTest, ANameTakenBetweenTheCheckAndTheWriteIsPassedOverNotReplaced) {
  // The bitmap is written from the grab, the PNG from its encoding, and with
  // the overlay open both come from the frozen screen: every way takes the
  // name by making the file.
  const struct {
    PictureFormat format;
    bool overlayOpen;
  } cases[] = {{PictureFormat::Bitmap, false},
               {PictureFormat::Png, false},
               {PictureFormat::Bitmap, true},
               {PictureFormat::Png, true}};
  // One frozen screen serves both overlay cases; the loop only empties the folder between cases.
  const auto frozen = FrozenScreen::Grab(desktop_);
  ASSERT_TRUE(frozen.has_value());
  for (const auto& c : cases) {
    std::filesystem::remove_all(AppPath("cap"));
    std::filesystem::create_directory(AppPath("cap"));
    state_.DirectCapture.Format = c.format;
    const FrozenScreen* openOverlay = c.overlayOpen ? &*frozen : nullptr;
    const std::string ext = ExtensionOf(c.format);
    // Another program's file appears under the timestamped name after the name has been checked
    // and before the capture makes its file.
    desktop_.AppearBeforeNextNewFile(state_.Folders.CaptureDir + "\\2008-04-12 15-10-58" + ext);

    const auto written = DirectCapture(state_, desktop_, openOverlay);
    ASSERT_TRUE(written.Written()) << ext << c.overlayOpen;
    EXPECT_EQ(written.file, state_.Folders.CaptureDir + "\\2008-04-12 15-10-58 (2)" + ext);
    // The intruding file is left exactly as it was, and the capture moves on to (2).
    EXPECT_EQ(testing::ReadText(AppPath("cap/2008-04-12 15-10-58" + ext)), "another program's")
        << ext << c.overlayOpen;
    // The (2) file is longer than a bare bitmap header, so it holds pixel data and not just a
    // stub.
    EXPECT_GT(ReadBytes(AppPath("cap/2008-04-12 15-10-58 (2)" + ext)).size(), 54u);
  }
}

TEST_F(DirectCaptureTest, APngThatCannotBeEncodedOrWrittenLeavesNoFile) {
  state_.DirectCapture.Format = PictureFormat::Png;
  // A failed encoding is reported before any file is opened: no whole-file write happens and one
  // log line is added.
  desktop_.FailPngEncoding(true);
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NotWritten);
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_EQ(desktop_.LogLines().size(), 1u);

  desktop_.FailPngEncoding(false);
  // With encoding working but the disk full, the partly written file must not remain, and this
  // failure adds a second log line.
  desktop_.FillDisk(true);
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NotWritten);
  EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap")));
  EXPECT_EQ(desktop_.LogLines().size(), 2u);
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(DirectCaptureTest, NothingIsWrittenWithoutASelection) {
  state_.Selection.Left = state_.Selection.Top = state_.Selection.Width = state_.Selection.Height =
      0;
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NoSelection);
  // A height of 22 twips or less with a usable width gives a negative height.
  state_.Selection.Width = 600;
  // Worked: 600 twips gives 600/15 - 2 = 38 pixels wide, but 22 twips gives 22/15 - 2 = 1 - 2 = -1
  // pixels high.
  state_.Selection.Height = 22;
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NoSelection);
  EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap")));
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(DirectCaptureTest, AMissingOrReadOnlyFolderGetsNothingAndIsNotCreated) {
  // With the parent folder missing, the capture fails and neither folder level is created.
  state_.Folders.CaptureDir = desktop_.AppDir() + "\\gone\\cap";
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NotWritten);
  EXPECT_FALSE(std::filesystem::exists(AppPath("gone")));

  state_.Folders.CaptureDir = desktop_.AppDir() + "\\cap";
  // A read-only folder makes the write fail and leaves neither an empty nor a partial file behind.
  desktop_.MakeReadOnly(state_.Folders.CaptureDir);
  EXPECT_FALSE(DirectCapture(state_, desktop_).Written());
  EXPECT_TRUE(std::filesystem::is_empty(AppPath("cap")));
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(DirectCaptureTest, AFileInPlaceOfTheFolderGetsNothingAndAFolderGoneIsMadeAgain) {
  std::filesystem::remove(AppPath("cap"));
  WriteText(AppPath("cap"), "not a folder");
  EXPECT_FALSE(DirectCapture(state_, desktop_).Written());
  // The blocking file keeps its 12 bytes of text; nothing replaces it with a folder or a capture.
  EXPECT_EQ(ReadBytes(AppPath("cap")).size(), 12u);

  std::filesystem::remove(AppPath("cap"));
  // Only the capture folder is missing here and its parent exists, so the folder is created,
  // unlike gone\cap above.
  EXPECT_TRUE(DirectCapture(state_, desktop_).Written()) << "the folder is made again";
  EXPECT_TRUE(std::filesystem::exists(AppPath("cap/2008-04-12 15-10-58.bmp")));
}

TEST_F(DirectCaptureTest, ABitmapIsWrittenFromTheGrabbedPixelsAndAPngEncodedFromThem) {
  ASSERT_TRUE(DirectCapture(state_, desktop_).Written());
  const std::vector<std::size_t> parts{54, 56 * 8};
  // The file goes out as two gathered parts: the 54 header bytes, then 56 x 8 = 448 row bytes
  // taken straight from the grab.
  EXPECT_EQ(desktop_.LastWriteParts(), parts) << "headers, then the bitmap's own rows";
  EXPECT_EQ(ReadBytes(AppPath("cap/2008-04-12 15-10-58.bmp")),
            *GrabScreenBitmap(desktop_, 11, 6, 18, 8));

  state_.DirectCapture.Format = PictureFormat::Png;
  desktop_.FillDisk(true);
  EXPECT_EQ(DirectCapture(state_, desktop_).outcome, DirectCaptureOutcome::NotWritten);
  // The PNG is encoded once before the write fails; the failure does not trigger a second
  // encoding.
  EXPECT_EQ(desktop_.PngEncodings(), 1);
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
  EXPECT_FALSE(std::filesystem::exists(AppPath("cap/2008-04-12 15-10-58.png")));
}

TEST_F(DirectCaptureTest, APngIsWrittenInTheEncodersPartsWhichMakeTheWholeFile) {
  state_.DirectCapture.Format = PictureFormat::Png;
  ASSERT_TRUE(DirectCapture(state_, desktop_).Written());
  const auto file = ReadBytes(AppPath("cap/2008-04-12 15-10-58.png"));
  EXPECT_EQ(file, *desktop_.EncodePng(*GrabScreenBitmap(desktop_, 11, 6, 18, 8)));
  const auto& parts = desktop_.LastWriteParts();
  // More than two parts shows that the encoder's chunks are passed to the write as they come.
  EXPECT_GT(parts.size(), 2u) << "never joined into one buffer first";
  std::size_t written = 0;
  for (const std::size_t part : parts) written += part;
  // The parts add up to exactly the file's length, so no part is written twice or skipped.
  EXPECT_EQ(written, file.size());
}

TEST_F(DirectCaptureTest, AThousandCapturesHoldNoDeviceContextOrBitmap) {
  for (int i = 0; i < 1000; ++i) {
    // Each capture gets its own minute and second, so the names never collide: i = 999 gives
    // minute 16, second 39.
    desktop_.SetNow({2008, 4, 12, 15, i / 60 % 60, i % 60});
    ASSERT_TRUE(DirectCapture(state_, desktop_).Written()) << i;
    // This is checked after every capture, so even one leaked device context or bitmap fails the
    // test at once.
    ASSERT_EQ(desktop_.LiveGdiHandles(), 0) << i;
  }
}

}  // namespace
}  // namespace morrowlin
