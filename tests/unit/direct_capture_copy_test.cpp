// SPDX-License-Identifier: MIT
// The copy switch: a direct capture also put on the clipboard once its file
// is written, and a clipboard that cannot be had told without losing the
// file.
#include <gtest/gtest.h>

#include "capture/direct/direct_capture.h"
#include "capture/grab/frozen_screen.h"
#include "direct_capture_fixture.h"

namespace morrowlin {
namespace {

class DirectCaptureCopy : public testing::DirectCaptureTest {
 protected:
  DirectCaptureCopy() { state_.DirectCapture.CopyToClipboard = true; }
};

// Copying is turned on before each test body runs, so every test here copies unless it switches
// copying off itself, as the first one does.
TEST_F(DirectCaptureCopy, OffLeavesTheClipboardAlone) {
  state_.DirectCapture.CopyToClipboard = false;
  // Text put on the clipboard beforehand shows that the clipboard is neither emptied nor replaced
  // when copying is off.
  desktop_.PutTextOnClipboard("kept");
  const DirectCaptureResult result = DirectCapture(state_, desktop_);
  ASSERT_TRUE(result.Written());
  EXPECT_EQ(result.copied, std::nullopt);
  EXPECT_EQ(desktop_.ClipboardText(), "kept");
}

TEST_F(DirectCaptureCopy, OnPutsTheWrittenPictureOnTheClipboard) {
  // In the default bitmap format, only a bitmap goes on the clipboard, and it matches the written
  // .bmp byte for byte.
  const DirectCaptureResult bitmap = DirectCapture(state_, desktop_);
  ASSERT_TRUE(bitmap.Written());
  EXPECT_EQ(bitmap.copied, ClipboardOutcome::BitmapOnly);
  EXPECT_EQ(desktop_.ClipboardBitmap(), Written(".bmp"));
  // This copy of the bitmap file lets the bitmap from the later PNG capture be compared after the
  // file itself has been removed.
  const std::vector<std::uint8_t> bitmapFile = Written(".bmp");

  std::filesystem::remove(AppPath("cap/2008-04-12 15-10-58.bmp"));
  state_.DirectCapture.Format = PictureFormat::Png;
  const DirectCaptureResult png = DirectCapture(state_, desktop_);
  ASSERT_TRUE(png.Written());
  // A PNG capture puts both a bitmap and the PNG file's bytes on the clipboard.
  EXPECT_EQ(png.copied, ClipboardOutcome::BitmapAndPng);
  EXPECT_EQ(desktop_.ClipboardPng(), Written(".png"));
  // The file's own bytes: compressed once, not again for the clipboard.
  EXPECT_EQ(desktop_.PngEncodings(), 1);
  EXPECT_EQ(desktop_.ClipboardBitmap(), bitmapFile);
}

TEST_F(DirectCaptureCopy, WhileTheOverlayIsOpenTheFrozenRegionIsCopied) {
  auto frozen = FrozenScreen::Grab(desktop_);
  ASSERT_TRUE(frozen);
  // Passing the frozen screen stands for an open overlay, and the copy still matches the file
  // written from it.
  const DirectCaptureResult result = DirectCapture(state_, desktop_, &*frozen);
  ASSERT_TRUE(result.Written());
  EXPECT_EQ(result.copied, ClipboardOutcome::BitmapOnly);
  EXPECT_EQ(desktop_.ClipboardBitmap(), Written(".bmp"));
}

TEST_F(DirectCaptureCopy, AHeldClipboardKeepsTheFileAndIsTold) {
  desktop_.HoldClipboardElsewhere(true);
  const DirectCaptureResult result = DirectCapture(state_, desktop_);
  EXPECT_TRUE(result.Written());
  EXPECT_EQ(result.copied, ClipboardOutcome::NotPut);
  // The file is whole: 54 header bytes and 8 rows of 18 pixels, each row 54 bytes padded to 56.
  EXPECT_EQ(Written(".bmp").size(), 54u + 56 * 8);
  // The failed copy is logged, even though the capture itself counts as written.
  EXPECT_FALSE(desktop_.LogLines().empty());
}

TEST_F(DirectCaptureCopy, NothingIsCopiedWhenNoFileIsWritten) {
  desktop_.FillDisk(true);
  const DirectCaptureResult result = DirectCapture(state_, desktop_);
  EXPECT_EQ(result.outcome, DirectCaptureOutcome::NotWritten);
  EXPECT_EQ(result.copied, std::nullopt);
  EXPECT_EQ(desktop_.ClipboardBitmap(), std::nullopt);
}

}  // namespace
}  // namespace morrowlin
