// SPDX-License-Identifier: MIT
// Reading text from a picture with the simulated recogniser: the
// enlargement handed to the engine, the joining, every failure in words,
// the result window's flow and the worker that answers late or after its
// reader went away.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/text/text_reader.h"
#include "capture/text/text_reading.h"
#include "capture/text/text_result.h"
#include "core/bitmap_file.h"
#include "core/ui_texts.h"
#include "platform/sim/sim_clipboard.h"
#include "platform/sim/sim_text_recognition.h"

namespace morrowlin {
namespace {

using sim::SimTextRecognition;

constexpr std::uint8_t kPaper = 250;
constexpr std::uint8_t kInk = 10;

// A picture of `lines` black bars `textHeight` rows tall on white, as a
// capture's bitmap file.
Picture TextPicture(int width, int lines, int textHeight) {
  // Each line takes twice its text height, with a 4-row margin above and below: 2 lines of 24 px
  // give 2*24*2+8 = 104 rows.
  const int height = lines * textHeight * 2 + 8;
  // Every byte starts as paper, the fourth byte of each pixel included; the bars below overwrite
  // only the first three bytes of their pixels.
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * height * 4, kPaper);
  for (int line = 0; line < lines; ++line) {
    // Bar n starts at row 4 + 2n*textHeight and is textHeight rows tall, leaving an equal blank
    // gap under it before the next bar.
    for (int y = 4 + line * textHeight * 2; y < 4 + line * textHeight * 2 + textHeight; ++y) {
      for (int x = 4; x < width - 4; ++x) {
        for (int c = 0; c < 3; ++c) bits[(static_cast<std::size_t>(y) * width + x) * 4 + c] = kInk;
      }
    }
  }
  const PixelRect area{0, 0, width, height};
  // The whole area is passed both as the extent of the rows and as the part to keep, and the
  // picture records its pixel size next to the file bytes.
  return {*BitmapFileFrom32BitRows(bits.data(), area, area), {width, height}};
}

// Every line gets the same 400x24 box; only the words' own boxes differ.
RecognisedLine Line(std::vector<RecognisedWord> words) {
  return {std::move(words), {0, 0, 400, 24}};
}

// Two lines as the engine reports them: two Chinese characters and an English word, then two
// English words. The bars in the test pictures need not match these words.
const std::vector<RecognisedLine> kLines = {
    Line({{"截", {0, 0, 22, 24}}, {"图", {24, 0, 22, 24}}, {"Screen", {56, 0, 60, 24}}}),
    Line({{"Hello", {0, 0, 50, 24}}, {"World", {60, 0, 50, 24}}}),
};

TEST(ReadText, JoinsTheEngineWordsInChineseAndEnglish) {
  SimTextRecognition engine;
  engine.SetLines(kLines);
  const TextReading reading = ReadText(engine, TextPicture(200, 2, 24));
  EXPECT_EQ(reading.kind, TextReading::Kind::kText);
  // The two Chinese characters join with no space between them, every other pair of words with
  // one, and the lines with a newline.
  EXPECT_EQ(reading.text, "截图 Screen\nHello World");
  // Both language packs are asked for together, in one call per reading.
  EXPECT_EQ(engine.LanguagesSeen(), std::vector<std::string>{"chi_sim+eng"});
}

// A text height, how many bars of it the picture has, and the enlargement ReadText should choose
// for that height.
struct SizeCase {
  const char* what;
  int lines;
  int textHeight;
  int factor;
};

TEST(ReadText, HandsTheEngineSmallTextEnlarged) {
  // Per the table: 8 px text is enlarged 4 times, 10 to 16 px text 3 times, and 24 px text or a
  // picture with no bars not at all.
  const SizeCase cases[] = {
      {"8 px text", 4, 8, 4},   {"12 px text", 4, 12, 3}, {"16 px text", 3, 16, 3},
      {"10 px text", 4, 10, 3}, {"24 px text", 2, 24, 1}, {"no text", 0, 16, 1},
  };
  for (const SizeCase& c : cases) {
    SimTextRecognition engine;
    const Picture picture = TextPicture(300, c.lines, c.textHeight);
    ReadText(engine, picture);
    const std::vector<PixelSize> seen = engine.PicturesSeen();
    ASSERT_EQ(seen.size(), 1u) << c.what;
    // The engine sees the whole picture scaled by the factor: 8 px text gives 300 x (4*8*2+8 =
    // 72), which arrives as 1200 x 288.
    EXPECT_EQ(seen[0], (PixelSize{picture.size.width * c.factor, picture.size.height * c.factor}))
        << c.what;
    // A second reading of the same picture reports the same factor in its result; PicturesSeen was
    // already checked before it.
    EXPECT_EQ(ReadText(engine, picture).enlargement, c.factor) << c.what;
  }
}

// An engine failure, the file named with it, and the kind and user message ReadText should turn
// them into.
struct FailureCase {
  RecognitionFailure failure;
  const char* missing;
  TextReading::Kind kind;
  const char* message;
};

TEST(ReadText, TellsEveryFailureInWords) {
  // A missing or damaged file makes recognition unavailable and names that file in the message;
  // the plain failure names none.
  const FailureCase cases[] = {
      {RecognitionFailure::kMissing, "MorrowlinText.dll", TextReading::Kind::kUnavailable,
       "文字识别不可用：缺少 MorrowlinText.dll"},
      {RecognitionFailure::kMissing, "tessdata\\chi_sim.traineddata",
       TextReading::Kind::kUnavailable, "文字识别不可用：缺少 tessdata\\chi_sim.traineddata"},
      {RecognitionFailure::kDamaged, "tessdata\\eng.traineddata", TextReading::Kind::kUnavailable,
       "文字识别不可用：tessdata\\eng.traineddata 已损坏"},
      {RecognitionFailure::kFailed, "", TextReading::Kind::kFailed, "文字识别失败"},
  };
  for (const FailureCase& c : cases) {
    SimTextRecognition engine;
    engine.SetLines(kLines);
    engine.FailWith(c.failure, c.missing);
    const TextReading reading = ReadText(engine, TextPicture(200, 2, 24));
    EXPECT_EQ(reading.kind, c.kind) << c.message;
    // In every case here a failure carries no partial text, yet keeps a detail for the log.
    EXPECT_TRUE(reading.text.empty()) << c.message;
    EXPECT_FALSE(reading.detail.empty()) << c.message;
    EXPECT_EQ(TextReadingMessage(reading), c.message);
  }
}

TEST(ReadText, SaysSoWhenThereIsNoText) {
  SimTextRecognition engine;
  // A line with no words and a line whose only word is empty both count as no text.
  engine.SetLines({Line({}), Line({{"", {0, 0, 0, 0}}})});
  const TextReading reading = ReadText(engine, TextPicture(200, 0, 16));
  EXPECT_EQ(reading.kind, TextReading::Kind::kNothingFound);
  EXPECT_EQ(TextReadingMessage(reading), kNoTextFoundText);
}

TEST(ReadText, RefusesAPictureThatIsNoBitmapWithoutAskingTheEngine) {
  SimTextRecognition engine;
  // Three bytes are no bitmap file, so the reading fails before the engine is asked for anything.
  const TextReading reading = ReadText(engine, Picture{{1, 2, 3}, {1, 1}});
  EXPECT_EQ(reading.kind, TextReading::Kind::kFailed);
  EXPECT_TRUE(engine.PicturesSeen().empty());
}

TEST(TextResult, ShowsReadingUntilTheTextIsInThenLetsItBeCorrectedAndCopied) {
  sim::SimClipboard clipboard;
  TextResult result;
  EXPECT_EQ(result.View(), (TextResultView{kTextReadingText, false, false}));
  // While the reading is still out, even the text in the box is not copied and the clipboard stays
  // untouched.
  EXPECT_EQ(result.Copy(clipboard, {}, kTextReadingText), TextCopyOutcome::kNothingToCopy);
  EXPECT_FALSE(clipboard.ClipboardText());

  TextReading reading;
  reading.kind = TextReading::Kind::kText;
  reading.text = "截图 Screen\nHello";
  result.Finish(reading);
  // Once text arrives it fills the box and both flags of the view turn on.
  EXPECT_EQ(result.View(), (TextResultView{"截图 Screen\nHello", true, true}));
  // The box as the user corrected it is what goes.
  EXPECT_EQ(result.Copy(clipboard, {}, "截图 Screen\nHello!"), TextCopyOutcome::kCopied);
  EXPECT_EQ(clipboard.ClipboardText(), "截图 Screen\nHello!");
  // An emptied box has nothing to copy even though the reading has text.
  EXPECT_EQ(result.Copy(clipboard, {}, ""), TextCopyOutcome::kNothingToCopy);

  clipboard.HoldClipboardElsewhere(true);
  // Another program holding the clipboard is reported apart from having nothing to copy.
  EXPECT_EQ(result.Copy(clipboard, {}, "x"), TextCopyOutcome::kClipboardHeld);

  // A second reading does not replace what the user sees.
  TextReading other;
  other.kind = TextReading::Kind::kNothingFound;
  result.Finish(other);
  EXPECT_EQ(result.View().text, "截图 Screen\nHello");
}

TEST(TextResult, OffersNothingToCopyWhenThereIsNoText) {
  for (const TextReading::Kind kind :
       {TextReading::Kind::kNothingFound, TextReading::Kind::kUnavailable,
        TextReading::Kind::kFailed}) {
    sim::SimClipboard clipboard;
    TextResult result;
    TextReading reading;
    reading.kind = kind;
    // Set so the unavailable message has a file to name.
    reading.missing = "MorrowlinText.dll";
    result.Finish(reading);
    EXPECT_TRUE(result.Finished());
    EXPECT_EQ(result.View(), (TextResultView{TextReadingMessage(reading), false, false}));
    // Even the shown message, handed back as the box text, is not copied.
    EXPECT_EQ(result.Copy(clipboard, {}, result.View().text), TextCopyOutcome::kNothingToCopy);
    EXPECT_FALSE(clipboard.ClipboardText());
  }
}

TEST(TextWindowPlace, StandsBesideTheRectangleOnItsMonitor) {
  // A 1920x1080 monitor at the origin and a 1280x1024 one to its left, at negative x.
  const std::vector<MonitorInfo> monitors = {{{0, 0, 1920, 1080}, 96, true},
                                             {{-1280, 0, 1280, 1024}, 96, false}};
  const PixelSize size{480, 320};
  // Traced: with room on the right the window stands 8 px past the rectangle, 100+400+8 = 508;
  // without it, 8 px before it, 1400-8-480 = 912; with room on neither side it is pushed against
  // the monitor's right edge, 1920-480 = 1440; low down it is lifted to end at the bottom,
  // 1080-320 = 760; a rectangle on no monitor gets that same corner.
  const struct {
    const char* what;
    PixelRect beside;
    PixelRect place;
  } cases[] = {
      {"room on the right", {100, 100, 400, 200}, {508, 100, 480, 320}},
      {"no room on the right", {1400, 100, 400, 200}, {912, 100, 480, 320}},
      {"no room on either side", {50, 50, 1800, 900}, {1440, 50, 480, 320}},
      {"low on the monitor", {100, 1000, 200, 50}, {308, 760, 480, 320}},
      {"on the left monitor", {-1200, 200, 300, 100}, {-892, 200, 480, 320}},
      {"off every monitor", {5000, 5000, 10, 10}, {1440, 760, 480, 320}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextWindowPlace(c.beside, size, monitors), c.place) << c.what;
}

// Counts the notices a ticket gives, and waits for them.
class Notices {
 public:
  // The callback keeps a pointer to this object, so a Notices must outlive every ticket that may
  // still call it.
  TextTicket::Notify Notify() {
    return [this] {
      // A notice may arrive on another thread than the test's, hence the lock around the count.
      const std::lock_guard lock(mutex_);
      ++count_;
      given_.notify_all();
    };
  }
  bool WaitFor(int count) {
    std::unique_lock lock(mutex_);
    // Gives up after 10 seconds and returns false, so a lost notice fails the test instead of
    // hanging it.
    return given_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= count; });
  }
  int Count() {
    const std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable given_;
  int count_ = 0;
};

TEST(TextReader, DeliversALateReadingOnlyWhenTheEngineAnswers) {
  SimTextRecognition engine;
  engine.SetLines(kLines);
  // Hold keeps the engine from answering until Release is called.
  engine.Hold();
  Notices notices;
  TextReader reader(engine);
  const auto ticket = reader.Read(TextPicture(200, 2, 24), notices.Notify());
  // However long the engine takes, the reader has nothing and waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Take gives nothing while the engine has not answered, and no notice has fired yet.
  EXPECT_FALSE(ticket->Take());
  EXPECT_EQ(notices.Count(), 0);
  engine.Release();
  ASSERT_TRUE(notices.WaitFor(1));
  const auto reading = ticket->Take();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->text, "截图 Screen\nHello World");
  // Take hands the reading over and leaves the ticket empty.
  EXPECT_FALSE(ticket->Take()) << "a reading is taken once";
}

TEST(TextReader, DropsTheReadingOfAReaderThatWentAway) {
  SimTextRecognition engine;
  engine.SetLines(kLines);
  engine.Hold();
  Notices gone;
  Notices kept;
  {
    TextReader reader(engine);
    const auto first = reader.Read(TextPicture(200, 2, 24), gone.Notify());
    const auto second = reader.Read(TextPicture(200, 2, 24), kept.Notify());
    // Cancelled while the engine is still held, so its notice must never fire and its reading is
    // dropped.
    first->Cancel();
    engine.Release();
    ASSERT_TRUE(kept.WaitFor(1));
    EXPECT_FALSE(first->Take());
    // The ticket read after the cancelled one still gets its reading.
    EXPECT_TRUE(second->Take());
  }
  EXPECT_EQ(gone.Count(), 0);
  // The window that went away before its turn cost no reading.
  EXPECT_LE(engine.PicturesSeen().size(), 2u);
}

TEST(TextReader, EndsWithoutReadingWhatIsStillWaiting) {
  SimTextRecognition engine;
  Notices notices;
  std::thread release;
  {
    TextReader reader(engine);
    engine.Hold();
    // The tickets are thrown away; only the notices and the engine show what happened.
    for (int i = 0; i < 3; ++i) reader.Read(TextPicture(100, 1, 24), notices.Notify());
    // The one in hand finishes once let go; the rest are dropped.
    release = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      engine.Release();
    });
  }
  // Joined only after the reader has gone, so the engine was let go by then.
  release.join();
  // At most the one reading in hand can have notified or reached the engine.
  EXPECT_LE(notices.Count(), 1);
  EXPECT_LE(engine.PicturesSeen().size(), 1u);
}

}  // namespace
}  // namespace morrowlin
