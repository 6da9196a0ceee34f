// SPDX-License-Identifier: MIT
// A pin of files copied in the file manager: which of them is taken, told by
// content rather than by name, and what a list without a readable picture
// gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/picture/clipboard_picture.h"
#include "capture/picture/copied_files.h"
#include "capture/picture/picture_decode.h"
#include "capture/picture/picture_file.h"
#include "core/bitmap_file.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

// A bitmap file of `width` x `height` pixels, each colour byte `shade` plus
// its place, the rows' padding zero as the program writes it.
std::vector<std::uint8_t> BitmapFile(std::int32_t width, std::int32_t height, std::uint8_t shade) {
  const auto headers = BitmapFileHeaders(width, height);
  std::vector<std::uint8_t> file(headers.begin(), headers.end());
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t i = 0; i < width * 3; ++i) {
      file.push_back(static_cast<std::uint8_t>(shade + y * width * 3 + i));
    }
    file.resize(file.size() + RowStride(width) - width * 3, 0);
  }
  return file;
}

TEST(PictureFileKind, IsToldByTheFirstBytes) {
  const struct {
    std::string start;
    PictureFileKind kind;
  } cases[] = {
      {std::string("\x89PNG\r\n\x1a\n", 8), PictureFileKind::Png},
      {"\x89PNG\r\n", PictureFileKind::NotAPicture},  // cut before its signature ends
      {"\xFF\xD8\xFF\xE0", PictureFileKind::Jpeg},
      {"\xFF\xD8", PictureFileKind::NotAPicture},
      {"BM\x36\x00", PictureFileKind::Bitmap},
      {"bm", PictureFileKind::NotAPicture},
      {"GIF89a", PictureFileKind::NotAPicture},
      {"hello", PictureFileKind::NotAPicture},
      {"", PictureFileKind::NotAPicture},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFileKindOf(c.start), c.kind) << c.start;
}

class CopiedFiles : public testing::SimDesktopTest {
 protected:
  CopiedFiles() {
    bmp_ = BitmapFile(3, 2, 0x11);
    png_ = *desktop_.EncodePng(BitmapFile(4, 1, 0x22));
    jpegPicture_ = BitmapFile(2, 5, 0x33);
    Write("a.bmp", bmp_);
    Write("a.png", png_);
    Write("photo.jpg", jpeg_);
    desktop_.KnowJpeg(jpeg_, jpegPicture_, 2 * 5);
    Write("unknown.jpg", {0xFF, 0xD8, 0xFF, 0xE1, 1, 2, 3});
    // A decoder's answer that is not the bitmap it claims to be.
    const std::vector<std::uint8_t> odd{0xFF, 0xD8, 0xFF, 0xDB, 7};
    std::vector<std::uint8_t> cutPicture = BitmapFile(2, 5, 0x44);
    cutPicture.pop_back();
    desktop_.KnowJpeg(odd, cutPicture, 2 * 5);
    Write("odd.jpg", odd);
    Write("notes.txt", {'h', 'i'});
    Write("text-named.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    Write("bitmap-named.txt", bmp_);
    std::vector<std::uint8_t> cut = bmp_;
    cut.resize(cut.size() - 4);
    Write("cut.bmp", cut);
    std::filesystem::create_directory(AppPath("folder.png"));
    // Past the bound by one byte, made sparse so that the test stays small.
    Write("huge.bmp", bmp_);
    std::filesystem::resize_file(AppPath("huge.bmp"), kMaxPictureFileBytes + 1);
    // Open in another program that shares it with nobody.
    Write("held.png", png_);
    desktop_.Hold(Path("held.png"));
    Write("held.txt", {'h', 'i'});
    desktop_.Hold(Path("held.txt"));
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    testing::WriteText(AppPath(name), std::string(bytes.begin(), bytes.end()));
  }
  std::string Path(const std::string& name) const { return desktop_.AppDir() + "\\" + name; }

  std::vector<std::uint8_t> bmp_;
  std::vector<std::uint8_t> png_;
  const std::vector<std::uint8_t> jpeg_{0xFF, 0xD8, 0xFF, 0xE0, 'J', 'F', 'I', 'F', 0, 9};
  std::vector<std::uint8_t> jpegPicture_;
};

TEST_F(CopiedFiles, TheFirstReadablePictureAmongThemIsPinned) {
  const struct {
    const char* what;
    std::vector<std::string> files;
    ClipboardPictureOutcome outcome;
    PixelSize size;  // of the picture pinned
    int jpegDecodings;
  } cases[] = {
      {"several pictures: the first",
       {"a.png", "a.bmp", "photo.jpg"},
       ClipboardPictureOutcome::Read,
       {4, 1},
       0},
      {"a picture after files that are none",
       {"notes.txt", "missing.bmp", "folder.png", "text-named.png", "a.bmp"},
       ClipboardPictureOutcome::Read,
       {3, 2},
       0},
      {"a bitmap whatever its name",
       {"bitmap-named.txt"},
       ClipboardPictureOutcome::Read,
       {3, 2},
       0},
      {"a JPEG through the system's decoder",
       {"notes.txt", "photo.jpg", "a.bmp"},
       ClipboardPictureOutcome::Read,
       {2, 5},
       1},
      {"a damaged picture passed over",
       {"cut.bmp", "unknown.jpg", "a.png"},
       ClipboardPictureOutcome::Read,
       {4, 1},
       1},
      {"none a picture",
       {"notes.txt", "text-named.png", "folder.png"},
       ClipboardPictureOutcome::NoPicture,
       {},
       0},
      {"a missing file alone", {"missing.bmp"}, ClipboardPictureOutcome::NoPicture, {}, 0},
      {"only a cut bitmap", {"cut.bmp"}, ClipboardPictureOutcome::Unreadable, {}, 0},
      {"a JPEG decoded into a bitmap cut short",
       {"odd.jpg"},
       ClipboardPictureOutcome::Unreadable,
       {},
       1},
      {"only a JPEG the system cannot read",
       {"unknown.jpg"},
       ClipboardPictureOutcome::Unreadable,
       {},
       1},
      {"a picture file past the bound", {"huge.bmp"}, ClipboardPictureOutcome::Unreadable, {}, 0},
      // Its bytes cannot be had, so its name is all that tells a picture.
      {"a picture file held by another program",
       {"held.png"},
       ClipboardPictureOutcome::Unreadable,
       {},
       0},
      {"a held file named as no picture", {"held.txt"}, ClipboardPictureOutcome::NoPicture, {}, 0},
      {"a held picture before a readable one",
       {"held.png", "a.bmp"},
       ClipboardPictureOutcome::Read,
       {3, 2},
       0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> paths;
    for (const std::string& name : c.files) paths.push_back(Path(name));
    desktop_.PutFilesFromAnotherProgram(paths);
    const int decodingsBefore = desktop_.JpegDecodings();
    const ClipboardPictureResult result = ReadPictureForPin(desktop_, 0);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(desktop_.JpegDecodings() - decodingsBefore, c.jpegDecodings) << c.what;
    if (c.outcome != ClipboardPictureOutcome::Read) {
      EXPECT_FALSE(result.picture) << c.what;
      continue;
    }
    EXPECT_EQ(result.form, ClipboardPictureForm::CopiedFile) << c.what;
    ASSERT_TRUE(result.picture) << c.what;
    EXPECT_EQ(result.picture->size, c.size) << c.what;
  }
}

TEST_F(CopiedFiles, APinnedFileKeepsItsPixels) {
  const struct {
    const char* file;
    const std::vector<std::uint8_t>& expected;
  } cases[] = {{"a.bmp", bmp_}, {"photo.jpg", jpegPicture_}};
  for (const auto& c : cases) {
    desktop_.PutFilesFromAnotherProgram({Path(c.file)});
    const ClipboardPictureResult result = ReadPictureForPin(desktop_, 0);
    ASSERT_TRUE(result.picture) << c.file;
    EXPECT_EQ(result.picture->bitmapFile, c.expected) << c.file;
  }
  // A JPEG larger than a pin may hold is refused by the decoder before it
  // decodes.
  desktop_.KnowJpeg(jpeg_, jpegPicture_, kMaxReadPixels + 1);
  desktop_.PutFilesFromAnotherProgram({Path("photo.jpg")});
  EXPECT_EQ(ReadPictureForPin(desktop_, 0).outcome, ClipboardPictureOutcome::Unreadable);
}

}  // namespace
}  // namespace morrowlin
