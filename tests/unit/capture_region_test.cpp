// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <span>
#include <utility>

#include "capture/grab/capture_region.h"
#include "capture/picture/picture_encoding.h"
#include "core/bitmap_file.h"
#include "core/temporary_name.h"
#include "screen_bitmap.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::GrabScreenBitmap;
using testing::ReadBytes;
using testing::WriteText;

// Each test starts from the painted pattern, so the bytes written can be checked against
// PatternColour.
class CaptureRegionTest : public testing::SimDesktopTest {
 protected:
  CaptureRegionTest() { desktop_.PaintTestPattern(); }
  // Builds the name as the program sees it, inside the desktop's app folder with a backslash; the
  // checks read files back through AppPath.
  std::string Path(const std::string& name) const { return desktop_.AppDir() + "\\" + name; }

  // The region written as the direct capture writes it: a new file, from the
  // grab's own bitmap.
  bool WriteGrab(const std::string& name, const PixelRect& region) {
    // A failed grab and a failed write both come out as false.
    const auto grab = ScreenGrab::Take(desktop_, region);
    return grab && WriteNewBitmapFile(desktop_, Path(name), *grab) == NewFileOutcome::Written;
  }
  // The region saved as the overlay and the pins save a bitmap: over any
  // file of that name.
  bool SaveGrab(const std::string& name, const PixelRect& region) {
    const auto file = GrabScreenBitmap(desktop_, region.x, region.y, region.w, region.h);
    return file && WritePictureFile(desktop_, Path(name), PictureFormat::Bitmap, *file) ==
                       PictureWrite::Written;
  }
};

// Rows of 3 bytes a pixel are padded to a multiple of 4. At 10 wide, 30 bytes pad to 32, so the
// file is 54 + 32 x 10 = 374. At 1 wide, 3 pads to 4 (58 bytes); at 5 wide, 15 pads to 16 (70
// bytes); 4 wide needs no padding.
TEST_F(CaptureRegionTest, FileSizesFollowTheRowStride) {
  const struct {
    int w, h;
    std::size_t bytes;
  } cases[] = {{10, 10, 374}, {1, 1, 58}, {2, 3, 54 + 8 * 3}, {4, 2, 54 + 12 * 2}, {5, 1, 70}};
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + ".bmp";
    ASSERT_TRUE(WriteGrab(name, {3, 4, c.w, c.h})) << name;
    EXPECT_EQ(ReadBytes(AppPath(name)).size(), c.bytes) << name;
  }
}

TEST_F(CaptureRegionTest, WritesTheExactHeadersAndTheScreenPixelsBottomUp) {
  ASSERT_TRUE(WriteGrab("a.bmp", {100, 50, 3, 2}));
  const auto file = ReadBytes(AppPath("a.bmp"));
  ASSERT_EQ(file.size(), 54u + 12 * 2);
  // 78 is the whole file, 54 + 12 x 2, and 54 is where the pixels start. Then comes the 40-byte
  // info header: width 3, height 2 (positive, so rows are bottom-up), one plane, 24 bits, and
  // zeros after that.
  const std::uint8_t expectedHeaders[54] = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,         // file header
      40,  0,   0,  0, 3, 0, 0, 0, 2, 0, 0,  0, 1, 0, 24, 0,  // size, width, height, planes, bits
      0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(file.data(), expectedHeaders, 54), 0);

  for (int row = 0; row < 2; ++row) {
    // The file's first row is screen row 51, the lower of the two.
    const int screenY = 50 + (1 - row);  // the bottom row is stored first
    for (int column = 0; column < 3; ++column) {
      const auto colour = sim::SimDesktop::PatternColour(100 + column, screenY);
      const std::size_t at = 54 + row * 12 + column * 3;
      // Each pixel stores its colour low byte first.
      EXPECT_EQ(file[at], colour & 0xFF);
      EXPECT_EQ(file[at + 1], (colour >> 8) & 0xFF);
      EXPECT_EQ(file[at + 2], (colour >> 16) & 0xFF);
    }
  }
  // Each row holds 9 pixel bytes and then 3 of padding: 63-65 for the first row and 75-77 for the
  // second.
  for (std::size_t padding : {63, 64, 65, 75, 76, 77}) EXPECT_EQ(file[padding], 0) << padding;
}

// After a write nothing is left live. The order also matters: the second SelectObject comes before
// DeleteDC, and the bitmap is deleted last.
TEST_F(CaptureRegionTest, ReleasesEverythingInReverseOrder) {
  ASSERT_TRUE(WriteGrab("a.bmp", {0, 0, 8, 8}));
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
  // The device contexts go as soon as the pixels are copied; the bitmap
  // holding them stays until the file is written from it.
  const std::vector<std::string> expected{
      "GetDC",        "CreateCompatibleDC", "CreateDIBSection", "SelectObject", "BitBlt",
      "SelectObject", "DeleteDC",           "ReleaseDC",        "DeleteObject"};
  EXPECT_EQ(desktop_.GdiCalls(), expected);
}

// The fault is armed before each write. A failure at each acquiring step must leave no handle live
// and no file, which walks every cleanup path in turn.
TEST_F(CaptureRegionTest, EveryFailingStepReleasesWhatWasAcquiredAndWritesNothing) {
  using F = sim::SimDesktop::GdiFault;
  for (const F fault :
       {F::GetDC, F::CreateCompatibleDC, F::CreateDIBSection, F::SelectObject, F::BitBlt}) {
    desktop_.FailGdi(fault);
    EXPECT_FALSE(WriteGrab("fail.bmp", {0, 0, 8, 8}));
    EXPECT_EQ(desktop_.LiveGdiHandles(), 0) << static_cast<int>(fault);
    EXPECT_FALSE(std::filesystem::exists(AppPath("fail.bmp")));
  }
}

TEST_F(CaptureRegionTest, AnEmptyOrInvertedRegionWritesNothing) {
  // Zero, negative and mixed-sign sizes must each be refused with no file and no handle left live.
  const struct { int w, h; } cases[] = {{0, 10}, {10, 0}, {-2, -2}, {-5, 10}, {10, -1}, {40, -2}};
  for (const auto& c : cases) {
    EXPECT_FALSE(WriteGrab("none.bmp", {0, 0, c.w, c.h})) << c.w << "x" << c.h;
    EXPECT_FALSE(std::filesystem::exists(AppPath("none.bmp")));
    EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
  }
}

// The save replaces the old file instead of writing over its start: 374 bytes remain of the 5000,
// so no tail of the old bytes survives.
TEST_F(CaptureRegionTest, ReplacesALongerFileExactly) {
  WriteText(AppPath("a.bmp"), std::string(5000, 'x'));
  ASSERT_TRUE(SaveGrab("a.bmp", {0, 0, 10, 10}));
  EXPECT_EQ(ReadBytes(AppPath("a.bmp")).size(), 374u);
}

TEST_F(CaptureRegionTest, AFailedWriteLeavesNoPartialFileAndReportsFalse) {
  // With the disk full, both the new-file write and the replacing save fail, and the folder stays
  // empty, so neither leaves a temporary file behind.
  desktop_.FillDisk(true);
  EXPECT_FALSE(WriteGrab("full.bmp", {0, 0, 10, 10}));
  EXPECT_FALSE(SaveGrab("full.bmp", {0, 0, 10, 10}));
  EXPECT_TRUE(std::filesystem::is_empty(sim::SimDesktop::HostPath(desktop_.AppDir())));

  desktop_.FillDisk(false);
  WriteText(AppPath("keep.bmp"), "old");
  // In a read-only folder the replacing save fails, and the 3-byte old file keeps its bytes.
  desktop_.MakeReadOnly(desktop_.AppDir());
  EXPECT_FALSE(SaveGrab("keep.bmp", {0, 0, 10, 10}));
  EXPECT_EQ(ReadBytes(AppPath("keep.bmp")).size(), 3u);
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(CaptureRegionTest, FilesBesideTheTargetThatLookTemporaryAreNeverTouched) {
  // Someone's "report.bmp.partial", and the very names the write would try
  // first: each is passed over, and each keeps its bytes.
  const std::vector<std::string> others = {
      "report.bmp.partial", TemporaryNameFor("report.bmp", sim::SimFiles::kProcessId, 0),
      TemporaryNameFor("report.bmp", sim::SimFiles::kProcessId, 1)};
  for (const std::string& name : others) WriteText(AppPath(name), "theirs: " + name);

  // Two saves succeed, the second over the first, and then a third fails on the full disk. The
  // checks below show that none of them touched the look-alike names, and that report.bmp keeps
  // the 374 bytes of the last good save.
  ASSERT_TRUE(SaveGrab("report.bmp", {0, 0, 10, 10}));
  ASSERT_TRUE(SaveGrab("report.bmp", {0, 0, 10, 10}));
  desktop_.FillDisk(true);
  EXPECT_FALSE(SaveGrab("report.bmp", {0, 0, 10, 10}));

  std::set<std::string> left;
  for (const auto& entry :
       std::filesystem::directory_iterator(sim::SimDesktop::HostPath(desktop_.AppDir()))) {
    left.insert(entry.path().filename().string());
  }
  std::set<std::string> expected(others.begin(), others.end());
  expected.insert("report.bmp");
  EXPECT_EQ(left, expected) << "no temporary file is left behind";
  for (const std::string& name : others) {
    EXPECT_EQ(testing::ReadText(AppPath(name)), "theirs: " + name);
  }
  EXPECT_EQ(ReadBytes(AppPath("report.bmp")).size(), 374u);
}

TEST_F(CaptureRegionTest, EveryNameTheFileSystemTakesCanBeWrittenWhateverItsLength) {
  // The temporary file beside the target has a short name of its own: a
  // target at the limit of one name is written as any other.
  for (const std::size_t length : {std::size_t{244}, kMaxNameUnits}) {
    // length - 4 characters plus the 4 of ".bmp" make a name of exactly `length` units.
    const std::string name = std::string(length - 4, 'n') + ".bmp";
    ASSERT_TRUE(SaveGrab(name, {0, 0, 10, 10})) << length;
    EXPECT_EQ(ReadBytes(AppPath(name)).size(), 374u) << length;
  }
  // The temporary name holds only the process id in hex and the counter in decimal, nothing of the
  // target's name. Even with both at their largest and a 255-unit target, it is 28 units long.
  EXPECT_EQ(TemporaryNameFor(Path(std::string(255, 'n')), 0xffffffff, 4294967295u),
            Path("~ffffffff-4294967295.partial"));
}

// The limit in these cases falls between 255 and 256 units. Only the part after the last backslash
// or slash counts, so a 300-long folder passes. A three-byte UTF-8 character counts as one unit
// and a four-byte one as two. An empty path is not too long.
TEST(LastPartTooLong, CountsTheUtf16UnitsOfTheLastPartOnly) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const std::string ideograph = "\xE5\x9B\xBE";  // one
  std::string ideographs;
  std::string emojis;
  for (int i = 0; i < 128; ++i) {
    ideographs += ideograph;
    emojis += emoji;
  }
  const struct {
    std::string path;
    bool tooLong;
  } cases[] = {
      {std::string(255, 'a'), false},
      {std::string(256, 'a'), true},
      {"C:\\" + std::string(300, 'd') + "\\short.png", false},
      {"C:/dir/" + std::string(256, 'a'), true},
      {ideographs, false},  // 384 bytes, 128 units
      {emojis, true},       // 512 bytes, 256 units
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LastPartTooLong(c.path), c.tooLong) << c.path.size();
}

// The region is two pixels wide, starting at the last column. The first pixel is the screen's own
// colour; the second, bytes 57-59, lies off the screen and must be zero.
TEST_F(CaptureRegionTest, ARegionPastTheScreenEdgeIsCapturedWithBlackOutside) {
  const int right = desktop_.ScreenWidth() - 1;
  const auto file = GrabScreenBitmap(desktop_, right, 0, 2, 1);
  ASSERT_TRUE(file.has_value());
  const auto colour = sim::SimDesktop::PatternColour(right, 0);
  EXPECT_EQ((*file)[54], colour & 0xFF);
  EXPECT_EQ((*file)[57], 0);
  EXPECT_EQ((*file)[58], 0);
  EXPECT_EQ((*file)[59], 0);
}

// The file is written in two parts: the 54 header bytes, then three rows of 5 pixels padded from
// 15 to 16 bytes, taken straight from the bitmap.
TEST_F(CaptureRegionTest, TheFileIsWrittenFromTheGrabbedBitmapWithoutJoiningItFirst) {
  ASSERT_TRUE(WriteGrab("a.bmp", {7, 9, 5, 3}));
  // The headers, then the bitmap's own rows: no buffer of the whole file.
  const std::vector<std::size_t> parts{54, 16 * 3};
  EXPECT_EQ(desktop_.LastWriteParts(), parts);
  EXPECT_EQ(ReadBytes(AppPath("a.bmp")), *GrabScreenBitmap(desktop_, 7, 9, 5, 3));
}

// Moving the grab out of the optional and resetting the optional must not free or add a GDI
// bitmap, so one handle stays live. The pixels are the bitmap's own bytes, stride x 4 rows long,
// and TopDownRow gives the screen's rows in order. Leaving the scope frees the bitmap.
TEST_F(CaptureRegionTest, AGrabHoldsOneBitmapWhoseRowsAreTheScreensUntilItGoes) {
  {
    auto taken = ScreenGrab::Take(desktop_, {20, 30, 6, 4});
    ASSERT_TRUE(taken.has_value());
    const ScreenGrab grab = std::move(*taken);
    taken.reset();
    EXPECT_EQ(desktop_.LiveGdiHandles(), 1) << "the bitmap alone, after the move too";
    const BitmapRows rows = grab.Rows();
    EXPECT_EQ(rows.stored, grab.Pixels().data());
    EXPECT_EQ(grab.Pixels().size(), rows.stride * 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const auto colour = sim::SimDesktop::PatternColour(20 + x, 30 + y);
        const std::uint8_t* pixel = rows.TopDownRow(y) + x * 3;
        EXPECT_EQ(pixel[0] | pixel[1] << 8 | pixel[2] << 16, static_cast<int>(colour))
            << x << "," << y;
      }
    }
  }
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

TEST_F(CaptureRegionTest, APartedWriteOnAFullDiskLeavesTheOldFile) {
  WriteText(AppPath("keep.bmp"), "old");
  desktop_.FillDisk(true);
  const std::vector<std::uint8_t> head(10, 1);
  const std::vector<std::uint8_t> body(1000, 2);
  const std::span<const std::uint8_t> parts[] = {head, body};
  // On a full disk the parted write fails without replacing the old file, so "old" still reads
  // back.
  EXPECT_FALSE(desktop_.WriteWholeFileInParts(Path("keep.bmp"), parts));
  EXPECT_EQ(testing::ReadText(AppPath("keep.bmp")), "old");

  desktop_.FillDisk(false);
  // Once there is room, the parts land in order as one file, and that file is the only one in the
  // folder.
  ASSERT_TRUE(desktop_.WriteWholeFileInParts(Path("keep.bmp"), parts));
  std::vector<std::uint8_t> whole = head;
  whole.insert(whole.end(), body.begin(), body.end());
  EXPECT_EQ(ReadBytes(AppPath("keep.bmp")), whole);
  EXPECT_EQ(std::distance(
                std::filesystem::directory_iterator(sim::SimDesktop::HostPath(desktop_.AppDir())),
                std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace morrowlin
