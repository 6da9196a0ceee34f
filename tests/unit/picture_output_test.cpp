// SPDX-License-Identifier: MIT
// The one way a picture leaves the program, on its own: through the save
// dialog, onto the clipboard and into a folder, each with a clipboard that
// cannot be had or a write that fails. The overlay, the pin and the direct
// capture tests show each user of it.
#include "capture/picture/picture_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "png_decode.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;

// Prefix that each expected log line below begins with, as "test: ...".
constexpr const char* kLogAs = "test";

// 5 x 3 pixels, every byte its own value, each row padded with a zero byte
// as a bitmap pads it.
Picture SmallPicture() {
  Picture picture;
  const auto headers = BitmapFileHeaders(5, 3);
  picture.bitmapFile.assign(headers.begin(), headers.end());
  for (std::size_t i = 0; i < ImageSize(5, 3); ++i) {
    // Rows are 15 bytes of pixel data in a 16-byte stride, so index 15 of each row is padding. For
    // example, i = 31 gives 31 % 16 = 15, a zero byte, while i = 16 gives 16 * 7 + 1 = 113. The
    // uint8_t cast wraps larger products.
    const bool padding = i % RowStride(5) == 5 * 3;
    picture.bitmapFile.push_back(padding ? 0 : static_cast<std::uint8_t>(i * 7 + 1));
  }
  picture.size = {5, 3};
  return picture;
}

class PictureOutputTest : public testing::SimDesktopTest {
 protected:
  // Path of a file inside the simulated application folder, as the program under test sees it.
  std::string Named(const std::string& name) const { return desktop_.AppDir() + "\\" + name; }
  bool FolderEmpty() const {
    return std::filesystem::is_empty(sim::SimDesktop::HostPath(desktop_.AppDir()));
  }
  // Each test gets a fresh picture. The owner window is created through the base fixture's
  // desktop_, which is constructed before these members.
  const Picture picture_ = SmallPicture();
  const WindowHandle owner_ = desktop_.CreateWindowWithDefaultProcedure();
};

// ---- Through the save dialog ------------------------------------------------

TEST_F(PictureOutputTest, TheSaveDialogWritesTheFormatOfTheNameOrOfTheChosenType) {
  const struct {
    SaveDialogAnswer answer;
    const char* saved;
    bool png;
  } cases[] = {
      {{"shot.png", 1}, "shot.png", true},  {{"Shot.PNG", 2}, "Shot.PNG", true},
      {{"typed", 2}, "typed.png", true},    {{"plain", 1}, "plain.bmp", false},
      {{"shot.bmp", 2}, "shot.bmp", false}, {{"b.png.", 1}, "b.png", true},
      {{"d.bmp  ", 2}, "d.bmp", false},     {{"e.", 2}, "e.png", true},
      {{"shot.txt", 2}, "shot.txt", false},
  };
  // The cases cover several rules. Trailing dots and spaces are dropped: "b.png." is saved as
  // "b.png" and "d.bmp  " as "d.bmp". "e." loses its dot and then takes the PNG type's extension.
  // An unknown extension like ".txt" is kept and gets bitmap bytes.
  for (const auto& c : cases) {
    desktop_.AnswerSaveDialogsWithType({{Named(c.answer.name), c.answer.filterIndex}});
    const PictureSaveOutcome saved = SavePicture(desktop_, owner_, picture_, kLogAs);
    EXPECT_EQ(saved, (PictureSaveOutcome{PictureSaveResult::Saved, Named(c.saved)})) << c.saved;
    const auto file = ReadBytes(AppPath(c.saved));
    if (c.png) {
      EXPECT_EQ(testing::PngAsBitmapFile(file), picture_.bitmapFile) << c.saved;
      // A PNG reaches the disk in more than two write parts, the pieces the encoder produced,
      // rather than as one buffer.
      EXPECT_GT(desktop_.LastWriteParts().size(), 2u) << "written as the encoder made it";
    } else {
      EXPECT_EQ(file, picture_.bitmapFile) << c.saved;
    }
  }
  // In the filter the dialog was given, bitmap is type 1 and PNG is type 2, which is what the
  // filter indexes in the cases rely on.
  EXPECT_EQ(desktop_.SaveDialogFilters().back(), "图片文件|*.bmp|PNG 图片|*.png");
  EXPECT_TRUE(desktop_.LogLines().empty());
}

TEST_F(PictureOutputTest, ASaveThatEndsBeforeTheWriteLeavesNothingAndSaysWhy) {
  const struct {
    std::string typed;
    PictureSaveOutcome outcome;
    bool logged;
  } cases[] = {
      {"", {PictureSaveResult::Cancelled, ""}, false},
      {Named(". ."), {PictureSaveResult::NotSaved, Named(". .")}, true},
      {Named(std::string(252, 'n') + ".png"),
       {PictureSaveResult::NameTooLong, Named(std::string(252, 'n') + ".png")},
       true},
      // No extension: the chosen type's makes it too long.
      {Named(std::string(252, 'n')),
       {PictureSaveResult::NameTooLong, Named(std::string(252, 'n') + ".bmp")},
       true},
  };
  // An empty answer counts as a cancel and is not logged. Each other refusal adds exactly one log
  // line. The last case has no extension, and appending ".bmp" (type 1, the default when no type
  // is answered) pushes it over the limit. The outcome reports that lengthened name.
  for (const auto& c : cases) {
    const std::size_t lines = desktop_.LogLines().size();
    desktop_.AnswerSaveDialogs({c.typed});
    EXPECT_EQ(SavePicture(desktop_, owner_, picture_, kLogAs), c.outcome) << c.typed.size();
    EXPECT_EQ(desktop_.LogLines().size(), lines + (c.logged ? 1 : 0)) << c.typed.size();
  }
  // Every case ends before any file write is attempted, and the folder stays empty.
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_TRUE(FolderEmpty());

  // One unit shorter, the same name is saved.
  desktop_.AnswerSaveDialogs({Named(std::string(251, 'n') + ".png")});
  // A name one character shorter is accepted, so the limit falls between these two lengths.
  EXPECT_EQ(SavePicture(desktop_, owner_, picture_, kLogAs).result, PictureSaveResult::Saved);
}

TEST_F(PictureOutputTest, ASaveThatCannotBeWrittenOrEncodedKeepsTheFileThatWasThere) {
  testing::WriteText(AppPath("kept.bmp"), "the user's");
  testing::WriteText(AppPath("kept.png"), "the user's");
  const struct {
    const char* name;
    bool diskFull;
    bool failPng;
    const char* log;
  } cases[] = {
      {"kept.bmp", true, false, "test: could not write "},
      {"kept.png", true, false, "test: could not write "},
      {"kept.png", false, true, "test: the picture could not be encoded for "},
  };
  // A full disk, or a PNG that cannot be encoded, must leave the earlier file's contents
  // unchanged. It also logs one line made of the prefix, a reason, and the full name.
  for (const auto& c : cases) {
    desktop_.FillDisk(c.diskFull);
    desktop_.FailPngEncoding(c.failPng);
    desktop_.AnswerSaveDialogs({Named(c.name)});
    EXPECT_EQ(SavePicture(desktop_, owner_, picture_, kLogAs),
              (PictureSaveOutcome{PictureSaveResult::NotSaved, Named(c.name)}))
        << c.name;
    EXPECT_EQ(testing::ReadText(AppPath(c.name)), "the user's") << c.name;
    ASSERT_FALSE(desktop_.LogLines().empty());
    EXPECT_EQ(desktop_.LogLines().back(), c.log + Named(c.name)) << c.name;
  }

  // A folder that takes no file.
  desktop_.FillDisk(false);
  desktop_.FailPngEncoding(false);
  // In a read-only folder a new name is not created at all.
  desktop_.MakeReadOnly(desktop_.AppDir());
  desktop_.AnswerSaveDialogs({Named("new.bmp")});
  EXPECT_EQ(SavePicture(desktop_, owner_, picture_, kLogAs).result, PictureSaveResult::NotSaved);
  EXPECT_FALSE(std::filesystem::exists(AppPath("new.bmp")));

  // Written, it replaces the file of that name.
  desktop_.MakeWritable(desktop_.AppDir());
  // Once writing is possible, an existing name is overwritten with the new bitmap bytes.
  desktop_.AnswerSaveDialogs({Named("kept.bmp")});
  EXPECT_EQ(SavePicture(desktop_, owner_, picture_, kLogAs).result, PictureSaveResult::Saved);
  EXPECT_EQ(ReadBytes(AppPath("kept.bmp")), picture_.bitmapFile);
}

// Choosing the name and writing the file are separate steps. A cancel yields no file and a
// Cancelled outcome. A chosen name already has the type's extension ("later" with type 2 becomes
// "later.png"), and nothing is written until WriteChosenFile runs.
TEST_F(PictureOutputTest, ThePictureIsNeededOnlyOnceTheDialogHasNamedAFile) {
  desktop_.AnswerSaveDialogs({""});
  const SaveChoice cancelled = ChooseSaveFile(desktop_, owner_, kLogAs);
  EXPECT_FALSE(cancelled.file);
  EXPECT_EQ(cancelled.ended.result, PictureSaveResult::Cancelled);

  desktop_.AnswerSaveDialogsWithType({{Named("later"), 2}});
  const SaveChoice chosen = ChooseSaveFile(desktop_, owner_, kLogAs);
  ASSERT_TRUE(chosen.file);
  EXPECT_EQ(*chosen.file, Named("later.png"));
  EXPECT_EQ(desktop_.WholeFileWrites(), 0);
  EXPECT_EQ(WriteChosenFile(desktop_, *chosen.file, picture_, kLogAs),
            (PictureSaveOutcome{PictureSaveResult::Saved, Named("later.png")}));
  EXPECT_EQ(testing::PngAsBitmapFile(ReadBytes(AppPath("later.png"))), picture_.bitmapFile);
}

TEST_F(PictureOutputTest, OnlyAPicturesNameIsHandedToTheShellAndARefusalIsLogged) {
  // Only .bmp and .png names, in any case, reach the shell. Other names are skipped without any
  // log line.
  for (const char* name : {"a.bmp", "b.PNG", "shot.cmd", "noext", "x.bmp.exe"}) {
    OpenSavedPicture(desktop_, Named(name), kLogAs);
  }
  EXPECT_EQ(desktop_.OpenedFiles(), (std::vector<std::string>{Named("a.bmp"), Named("b.PNG")}));
  EXPECT_TRUE(desktop_.LogLines().empty());

  // A shell refusal is logged once, with the error number and its text after the name.
  desktop_.FailShellOpen(true);
  OpenSavedPicture(desktop_, Named("a.bmp"), kLogAs);
  ASSERT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_EQ(desktop_.LogLines()[0], "test: " + Named("a.bmp") +
                                        " could not be opened: error 1155 (no application is "
                                        "associated)");
}

// ---- Onto the clipboard -----------------------------------------------------

TEST_F(PictureOutputTest, TheClipboardGetsTheBitmapAndTheSamePictureAsPng) {
  // The stale text disappears, which shows the clipboard is emptied before the bitmap and the PNG
  // are put on it.
  desktop_.PutTextOnClipboard("stale text");
  EXPECT_EQ(CopyPicture(desktop_, owner_, picture_, kLogAs), ClipboardOutcome::BitmapAndPng);
  EXPECT_FALSE(desktop_.ClipboardText().has_value());
  EXPECT_EQ(desktop_.ClipboardBitmap(), picture_.bitmapFile);
  ASSERT_TRUE(desktop_.ClipboardPng().has_value());
  EXPECT_EQ(testing::PngAsBitmapFile(*desktop_.ClipboardPng()), picture_.bitmapFile);
  EXPECT_TRUE(desktop_.LogLines().empty());
}

TEST_F(PictureOutputTest, APngThatCannotBeMadeLeavesTheBitmapAloneOnTheClipboard) {
  // If PNG encoding fails, the bitmap still goes on the clipboard alone and one line explains why.
  desktop_.FailPngEncoding(true);
  EXPECT_EQ(CopyPicture(desktop_, owner_, picture_, kLogAs), ClipboardOutcome::BitmapOnly);
  EXPECT_EQ(desktop_.ClipboardBitmap(), picture_.bitmapFile);
  EXPECT_FALSE(desktop_.ClipboardPng().has_value());
  ASSERT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_EQ(desktop_.LogLines()[0],
            "test: no PNG could be made; the bitmap goes on the clipboard alone");
}

TEST_F(PictureOutputTest, AClipboardAnotherProgramHoldsIsToldAndLeftAsItWas) {
  desktop_.PutTextOnClipboard("what the user copied");
  // While another program holds the clipboard, both copy functions return NotPut and log one line
  // each. The user's text stays and no bitmap appears. Once the clipboard is released, a copy
  // succeeds again.
  desktop_.HoldClipboardElsewhere(true);
  EXPECT_EQ(CopyPicture(desktop_, owner_, picture_, kLogAs), ClipboardOutcome::NotPut);
  EXPECT_EQ(CopyPictureWithPng(desktop_, owner_, picture_, {}, kLogAs), ClipboardOutcome::NotPut);
  EXPECT_EQ(desktop_.ClipboardText(), std::optional<std::string>("what the user copied"));
  EXPECT_FALSE(desktop_.ClipboardBitmap().has_value());
  EXPECT_EQ(desktop_.LogLines(),
            (std::vector<std::string>(2, "test: the clipboard could not be had")));

  desktop_.HoldClipboardElsewhere(false);
  EXPECT_EQ(CopyPicture(desktop_, owner_, picture_, kLogAs), ClipboardOutcome::BitmapAndPng);
}

TEST_F(PictureOutputTest, APngAlreadyMadeGoesOnTheClipboardAsItIsAndNoneIsMadeForIt) {
  // The encoding count is taken after this PNG is made, so the later check shows that neither copy
  // encodes again. A given PNG goes on the clipboard byte for byte. An empty one means bitmap
  // only, not a fresh encoding.
  const std::vector<std::uint8_t> made = *desktop_.EncodePng(picture_.bitmapFile);
  const int encodings = desktop_.PngEncodings();
  EXPECT_EQ(CopyPictureWithPng(desktop_, owner_, picture_, made, kLogAs),
            ClipboardOutcome::BitmapAndPng);
  EXPECT_EQ(desktop_.ClipboardPng(), made);
  EXPECT_EQ(CopyPictureWithPng(desktop_, owner_, picture_, {}, kLogAs),
            ClipboardOutcome::BitmapOnly);
  EXPECT_FALSE(desktop_.ClipboardPng().has_value());
  EXPECT_EQ(desktop_.ClipboardBitmap(), picture_.bitmapFile);
  EXPECT_EQ(desktop_.PngEncodings(), encodings);
}

// ---- Into a folder ----------------------------------------------------------

TEST_F(PictureOutputTest, AFolderGetsTheNameWithTheFirstFreeCopyNumberForItsExtension) {
  // Both writes use the same base name. The first gets the plain name and the second gets " (2)".
  const FolderFileName bitmap{desktop_.AppDir(), "2008-04-12 15-10-58", PictureFormat::Bitmap};
  const FolderFileName png{desktop_.AppDir(), "2008-04-12 15-10-58", PictureFormat::Png};
  for (const char* name : {"2008-04-12 15-10-58.bmp", "2008-04-12 15-10-58 (2).bmp"}) {
    const FolderWriteOutcome written = WritePictureIntoFolder(desktop_, bitmap, picture_, kLogAs);
    ASSERT_TRUE(written.Written()) << name;
    EXPECT_EQ(written.file, Named(name));
    EXPECT_EQ(ReadBytes(AppPath(name)), picture_.bitmapFile) << name;
  }
  // Each extension counts its own names.
  std::vector<std::uint8_t> kept;
  // PNG names are numbered apart from bitmap names, so the PNG gets the plain name. The kept
  // vector receives exactly the bytes written to disk. FreeFileName only looks up the next free
  // bitmap name, " (3)", without writing anything.
  const FolderWriteOutcome written = WritePictureIntoFolder(desktop_, png, picture_, kLogAs, &kept);
  EXPECT_EQ(written.file, Named("2008-04-12 15-10-58.png"));
  EXPECT_EQ(ReadBytes(AppPath("2008-04-12 15-10-58.png")), kept) << "the file's own bytes kept";
  EXPECT_EQ(testing::PngAsBitmapFile(kept), picture_.bitmapFile);
  EXPECT_EQ(FreeFileName(desktop_, bitmap), Named("2008-04-12 15-10-58 (3).bmp"));
}

TEST_F(PictureOutputTest, ANameTakenBetweenTheCheckAndTheWriteIsPassedOverNotReplaced) {
  for (const PictureFormat format : {PictureFormat::Bitmap, PictureFormat::Png}) {
    const FolderFileName where{desktop_.AppDir(), "shot", format};
    const std::string first = Named(std::string("shot") + ExtensionOf(format));
    // The simulated desktop creates the first name just before the program's own creation of it.
    // The write moves on to " (2)" and leaves the other program's file untouched.
    desktop_.AppearBeforeNextNewFile(first);
    const FolderWriteOutcome written = WritePictureIntoFolder(desktop_, where, picture_, kLogAs);
    ASSERT_TRUE(written.Written());
    EXPECT_EQ(written.file, Named(std::string("shot (2)") + ExtensionOf(format)));
    EXPECT_EQ(testing::ReadText(sim::SimDesktop::HostPath(first)), "another program's");
  }
}

TEST_F(PictureOutputTest, AFolderWriteThatFailsLeavesNothingAndLogsOneLine) {
  // Every case below writes into a "cap" subfolder, which the first case leaves uncreated.
  const FolderFileName where{desktop_.AppDir() + "\\cap", "shot", PictureFormat::Png};
  const struct {
    const char* name;
    bool makeFolder;
    bool diskFull;
    bool failPng;
    FolderWriteOutcome outcome;
  } cases[] = {
      {"no folder", false, false, false, {PictureWrite::NotWritten, where.folder + "\\shot.png"}},
      {"disk full", true, true, false, {PictureWrite::NotWritten, where.folder + "\\shot.png"}},
      {"not encoded", true, false, true, {PictureWrite::NotEncoded, ""}},
  };
  for (const auto& c : cases) {
    if (c.makeFolder) std::filesystem::create_directories(AppPath("cap"));
    desktop_.FillDisk(c.diskFull);
    desktop_.FailPngEncoding(c.failPng);
    const std::size_t lines = desktop_.LogLines().size();
    std::vector<std::uint8_t> kept;
    const FolderWriteOutcome written =
        WritePictureIntoFolder(desktop_, where, picture_, kLogAs, &kept);
    EXPECT_EQ(written.written, c.outcome.written) << c.name;
    EXPECT_EQ(written.file, c.outcome.file) << c.name;
    EXPECT_TRUE(kept.empty()) << c.name;
    EXPECT_EQ(desktop_.LogLines().size(), lines + 1) << c.name;
    EXPECT_FALSE(std::filesystem::exists(AppPath("cap")) &&
                 !std::filesystem::is_empty(AppPath("cap")))
        << c.name;
  }
  EXPECT_EQ(desktop_.LogLines()[0], "test: could not write " + where.folder + "\\shot.png");
  EXPECT_EQ(desktop_.LogLines()[2], "test: the picture could not be encoded");
}

TEST_F(PictureOutputTest, AFolderWhoseEveryNameIsTakenFirstGivesUpAfterItsAttempts) {
  const FolderFileName where{desktop_.AppDir(), "busy", PictureFormat::Bitmap};
  int attempts = 0;
  // Another program makes every name just before this one can.
  const FolderWriteOutcome written = WriteIntoFolder(
      desktop_, where,
      [&](const std::string& file) {
        ++attempts;
        std::ofstream(sim::SimDesktop::HostPath(file)) << "another program's";
        return PictureWrite::NameTaken;
      },
      kLogAs);
  // It stops after kFolderNameAttempts tries. The last name tried was " (100)", and it returns
  // NameTaken with that name and logs that single name once.
  EXPECT_EQ(attempts, kFolderNameAttempts);
  EXPECT_EQ(written.written, PictureWrite::NameTaken);
  EXPECT_EQ(written.file, Named("busy (100).bmp"));
  ASSERT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_EQ(desktop_.LogLines()[0], "test: could not write " + Named("busy (100).bmp"));
}

}  // namespace
}  // namespace morrowlin
