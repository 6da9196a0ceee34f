// SPDX-License-Identifier: MIT
// The long capture's joining, over takes cut from a known long page with a
// header and a footer that stay put and a scrollbar whose thumb moves with
// the content: what the picture holds at the end, row for row, and what each
// take was answered.
#include "core/long_stitcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "core/bitmap_rows.h"
#include "core/png_encoder.h"
#include "core/row_shift.h"

namespace morrowlin {
namespace {

constexpr std::int32_t kWidth = 120;
// The scrollbar inside the rectangle, at its right, inside the margin that
// is not compared.
constexpr std::int32_t kTrackWidth = 14;
constexpr std::int32_t kThumbHeight = 30;
constexpr std::uint8_t kTrackGrey = 0xE0;
constexpr std::uint8_t kThumbGrey = 0x70;
constexpr std::uint8_t kBlank = 0xFF;
// The rows of content a take shows between its header and its footer.
constexpr std::int32_t kBody = 100;
constexpr std::int32_t kPageRows = 700;

std::uint8_t Noise(std::uint32_t key) {
  key ^= key >> 16;
  key *= 0x7FEB352Du;
  key ^= key >> 15;
  key *= 0x846CA68Bu;
  key ^= key >> 16;
  return static_cast<std::uint8_t>(key);
}

struct PageShape {
  std::int32_t header = 12;
  std::int32_t footer = 10;
  std::int32_t period = 0;     // content rows repeat every `period` rows; 0: never
  std::int32_t blankFrom = 0;  // content rows blankFrom to blankTo are white
  std::int32_t blankTo = 0;
};

// A long page and the takes a rectangle over it gives: `header` rows, kBody
// rows of content from a position on, `footer` rows. Three bytes a pixel are
// stored bottom-up with rows padded to four bytes, as a bitmap holds them;
// four bytes top-down, as the screen's copy holds them.
class Page {
 public:
  Page(const PageShape& shape, int bytesPerPixel) : shape_(shape), bytesPerPixel_(bytesPerPixel) {}

  std::int32_t TakeHeight() const { return shape_.header + kBody + shape_.footer; }
  std::size_t RowBytes() const { return static_cast<std::size_t>(kWidth) * bytesPerPixel_; }

  struct Take {
    std::vector<std::uint8_t> bytes;
    std::int32_t height;
    int bytesPerPixel;
    std::size_t stride;
    LongTake View() const {
      const bool bottomUp = bytesPerPixel == 3;
      const std::uint8_t* top = bytes.data() + (bottomUp ? (height - 1) * stride : 0);
      return {
          kWidth, height, bytesPerPixel, top,
          bottomUp ? -static_cast<std::ptrdiff_t>(stride) : static_cast<std::ptrdiff_t>(stride)};
    }
  };

  // The take with content row `position` at the top of its body.
  Take TakeAt(std::int32_t position) const {
    const std::size_t stride = (RowBytes() + 3) & ~std::size_t{3};
    Take take{std::vector<std::uint8_t>(stride * TakeHeight()), TakeHeight(), bytesPerPixel_,
              stride};
    const std::int32_t thumbTop = position * (kBody - kThumbHeight) / (kPageRows - kBody);
    for (std::int32_t y = 0; y < TakeHeight(); ++y) {
      const std::int32_t stored = bytesPerPixel_ == 3 ? TakeHeight() - 1 - y : y;
      std::uint8_t* row = take.bytes.data() + static_cast<std::size_t>(stored) * stride;
      const std::int32_t body = y - shape_.header;
      for (std::int32_t x = 0; x < kWidth; ++x) {
        std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel_;
        if (body >= 0 && body < kBody && x >= kWidth - kTrackWidth) {
          const bool thumb = body >= thumbTop && body < thumbTop + kThumbHeight;
          std::memset(pixel, thumb ? kThumbGrey : kTrackGrey, 3);
        } else if (body < 0 || body >= kBody) {
          BandPixel(body < 0 ? y : body - kBody, body >= 0, x, pixel);
        } else {
          ContentPixel(position + body, x, pixel);
        }
        if (bytesPerPixel_ == 4) pixel[3] = 0;
      }
    }
    return take;
  }

  // The long picture the takes from `first` to `last` make: the header,
  // content rows first to last + kBody, the footer; rows packed.
  std::vector<std::uint8_t> Expected(std::int32_t first, std::int32_t last) const {
    std::vector<std::uint8_t> rows;
    const std::int32_t contentRows = last - first + kBody;
    const std::int32_t height = shape_.header + contentRows + shape_.footer;
    rows.resize(RowBytes() * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
      std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * RowBytes();
      const std::int32_t body = y - shape_.header;
      for (std::int32_t x = 0; x < kWidth; ++x) {
        std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel_;
        if (body < 0 || body >= contentRows) {
          BandPixel(body < 0 ? y : body - contentRows, body >= 0, x, pixel);
        } else {
          ContentPixel(first + body, x, pixel);
        }
        if (bytesPerPixel_ == 4) pixel[3] = 0;
      }
    }
    return rows;
  }

  // Whether row `y` of the long picture lies between its header and footer,
  // where the scrollbar was.
  bool UnderScrollbar(std::int32_t y, std::int32_t height) const {
    return y >= shape_.header && y < height - shape_.footer;
  }

 private:
  // Header row `y`, or footer row `y` when `footer`.
  void BandPixel(std::int32_t y, bool footer, std::int32_t x, std::uint8_t* pixel) const {
    Noise3((footer ? 0x20000u : 0x10000u) + static_cast<std::uint32_t>(y), x, pixel);
  }
  void ContentPixel(std::int32_t row, std::int32_t x, std::uint8_t* pixel) const {
    if (row >= shape_.blankFrom && row < shape_.blankTo) {
      std::memset(pixel, kBlank, 3);
    } else {
      Noise3(static_cast<std::uint32_t>(shape_.period ? row % shape_.period : row), x, pixel);
    }
  }
  static void Noise3(std::uint32_t key, std::int32_t x, std::uint8_t* pixel) {
    for (std::uint32_t c = 0; c < 3; ++c) {
      pixel[c] = Noise(key * 4099u + static_cast<std::uint32_t>(x) * 4u + c);
    }
  }

  PageShape shape_;
  int bytesPerPixel_;
};

struct StitchCase {
  const char* name;
  PageShape shape;
  std::vector<std::int32_t> positions;  // of the content at each take
  std::vector<LongStep> steps;          // expected, one a take
  LongCaptureLimits limits{};           // kWidth * 4 bytes a row
};

constexpr LongStep A = LongStep::Added;
constexpr LongStep U = LongStep::Unchanged;
constexpr LongStep W = LongStep::Waiting;
constexpr LongStep B = LongStep::Backward;
constexpr LongStep G = LongStep::Gap;
constexpr LongStep L = LongStep::Limit;

constexpr std::int32_t kTakeRows = 12 + kBody + 10;
constexpr std::uint64_t kRowBytes32 = kWidth * 4;

const StitchCase kCases[] = {
    {"EvenSteps",
     {},
     {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200},
     {A, A, A, A, A, A, A, A, A, A, A}},
    {"UnevenSteps", {}, {0, 1, 9, 46, 47, 120, 211, 260, 351}, {A, A, A, A, A, A, A, A, A}},
    {"RepeatedTakes", {}, {0, 0, 30, 30, 30, 55, 55}, {A, U, A, U, U, A, U}},
    {"BackwardStepsAddNothing", {}, {0, 40, 25, 10, 70, 100}, {A, A, B, B, A, A}},
    // A shift of one view shares no row; one that leaves kLongMinOverlapRows
    // still joins.
    {"AJumpOfAViewIsAGap", {}, {0, 30, 30 + kBody, 140}, {A, A, G, G}},
    {"TheLargestStepThatStillOverlapsJoins",
     {},
     {0, kBody - kLongMinOverlapRows, 2 * kBody - 2 * kLongMinOverlapRows + 1},
     {A, A, G}},
    // Rows repeat every 40; a step of 10 must not be taken for 50 or 90, nor
    // for 30 upward.
    {"APeriodicListDoesNotJump",
     {12, 10, 40},
     {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     {A, A, A, A, A, A, A, A, A, A, A, A}},
    {"APeriodicListScrolledUpIsBackward", {12, 10, 40}, {0, 10, 20, 10, 30}, {A, A, A, B, A}},
    {"NoHeaderOrFooter", {0, 0}, {0, 15, 50, 51, 140}, {A, A, A, A, A}},
    // The blank rows at the content's top first stand still like a header.
    {"ContentThatBeginsBlank", {12, 10, 0, 0, 30}, {0, 20, 40, 60, 80}, {A, A, A, A, A}},
    // The blank rows above the footer first stand still like a footer, then
    // move with the rest; the last step is larger than the middle between
    // the first takes' still rows.
    {"ABlankStretchAboveTheFooterAtFirst",
     {12, 10, 0, 80, 130},
     {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 190},
     {A, A, A, A, A, A, A, A, A, A, A, A}},
    {"ABlankStretchShorterThanTheOverlapJoins",
     {12, 10, 0, 150, 210},
     {0, 40, 80, 120, 160, 200},
     {A, A, A, A, A, A}},
    // Shared rows all blank prove nothing; the takes after are compared with
    // the last proven one, and once nothing is shared with it, it is a gap.
    {"ABlankStretchLongerThanTheOverlapWaitsThenStops",
     {12, 10, 0, 150, 250},
     {0, 40, 80, 120, 160, 200, 240, 280, 320},
     {A, A, A, A, W, W, W, G, G}},
    {"ATakeAfterWaitingIsComparedWithTheLastProvenOne",
     {12, 10, 0, 150, 250},
     {0, 40, 80, 120, 160, 140, 145},
     {A, A, A, A, W, A, A}},
    // The first take's blank rows look like a footer beside the scrolled
    // one; taken as one, the text moved out of the middle and it would be a
    // gap, taken as content, the shift is unproven.
    {"ATakeScrolledIntoABlankStretchWaits", {12, 10, 0, 60, 400}, {0, 70, 140, 40}, {A, W, W, A}},
    {"TheHeightLimit",
     {},
     {0, 25, 50, 75, 100, 125},
     {A, A, A, L, L, L},
     {kTakeRows + 60, kLongCaptureMaxBytes}},
    {"TheSizeLimit",
     {},
     {0, 20, 40, 60},
     {A, A, L, L},
     {kLongCaptureMaxHeight, (kTakeRows + 30) * kRowBytes32}},
    {"ATakeLargerThanTheLimits", {}, {0, 20}, {L, L}, {kTakeRows - 1, kLongCaptureMaxBytes}},
};

void PrintTo(const StitchCase& c, std::ostream* out) { *out << c.name; }

class LongStitching : public ::testing::TestWithParam<StitchCase> {};

TEST_P(LongStitching, JoinsExactlyTheHeaderTheContentFromTheFirstToTheLastJoinedTakeAndTheFooter) {
  const StitchCase& c = GetParam();
  ASSERT_EQ(c.positions.size(), c.steps.size());
  for (const int bytesPerPixel : {4, 3}) {
    SCOPED_TRACE(std::to_string(bytesPerPixel) + " bytes a pixel");
    const Page page(c.shape, bytesPerPixel);
    LongCaptureLimits limits = c.limits;
    // The limits in the table are counted for four bytes a pixel.
    limits.maxBytes = limits.maxBytes / 4 * static_cast<std::uint64_t>(bytesPerPixel);
    LongStitcher stitcher(kWidth, page.TakeHeight(), bytesPerPixel, limits);

    std::int32_t added = 0;
    std::optional<std::int32_t> firstJoined;
    std::int32_t lastJoined = 0;
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      const std::int32_t position = c.positions[i];
      SCOPED_TRACE("take " + std::to_string(i) + " at " + std::to_string(position));
      const LongFeed feed = stitcher.Feed(page.TakeAt(position).View());
      LongFeed expected{c.steps[i], 0, 0};
      if (c.steps[i] == LongStep::Added) {
        expected.addedRows = firstJoined ? position - lastJoined : page.TakeHeight();
        expected.shift = firstJoined ? position - lastJoined : 0;
        if (!firstJoined) firstJoined = position;
        lastJoined = position;
      } else if (c.steps[i] == LongStep::Backward) {
        expected.shift = position - lastJoined;
      }
      ASSERT_EQ(feed, expected) << "step " << static_cast<int>(feed.step);
      added += feed.addedRows;
      ASSERT_EQ(stitcher.Height(), added);
    }

    const PixelStrips picture = std::move(stitcher).Finish();
    ASSERT_EQ(picture.Height(), added);
    if (!firstJoined) continue;
    ASSERT_EQ(picture.Width(), kWidth);
    const std::vector<std::uint8_t> expected = page.Expected(*firstJoined, lastJoined);
    ASSERT_EQ(expected.size(), page.RowBytes() * static_cast<std::size_t>(picture.Height()));
    // Whole rows are joined; under the scrollbar each shows the thumb as the
    // take it came from did, so there it holds track or thumb, nothing else.
    const std::size_t pageBytes = static_cast<std::size_t>(kWidth - kTrackWidth) * bytesPerPixel;
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
      const std::uint8_t* row = picture.Row(y);
      const std::uint8_t* want = expected.data() + static_cast<std::size_t>(y) * page.RowBytes();
      const bool scrollbar = page.UnderScrollbar(y, picture.Height());
      ASSERT_EQ(std::memcmp(row, want, scrollbar ? pageBytes : page.RowBytes()), 0)
          << "row " << y << " of " << picture.Height();
      for (std::size_t at = pageBytes; scrollbar && at < page.RowBytes(); at += bytesPerPixel) {
        ASSERT_TRUE(row[at] == kTrackGrey || row[at] == kThumbGrey) << "row " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Takes, LongStitching, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LongStitcher, IgnoresATakeOfAnotherSizeOrLayoutAndGoesOn) {
  const Page page({}, 4);
  LongStitcher stitcher(kWidth, page.TakeHeight(), 4);
  ASSERT_EQ(stitcher.Feed(page.TakeAt(0).View()).step, LongStep::Added);
  const Page::Take next = page.TakeAt(10);
  using Change = void (*)(LongTake&);
  for (const Change change : {
           +[](LongTake& take) { take.width -= 1; },
           +[](LongTake& take) { take.height += 1; },
           +[](LongTake& take) { take.bytesPerPixel = 3; },
           +[](LongTake& take) { take.top = nullptr; },
       }) {
    LongTake wrong = next.View();
    change(wrong);
    EXPECT_EQ(stitcher.Feed(wrong), (LongFeed{LongStep::WrongTake, 0, 0}));
  }
  EXPECT_EQ(stitcher.Feed(next.View()), (LongFeed{LongStep::Added, 10, 10}));
  EXPECT_EQ(std::move(stitcher).Finish().Height(), page.TakeHeight() + 10);
}

// Rows are alike only when their bytes are: hashes that collide (here every
// row's hash is the same) never make a shift, a blank stretch or a header.
TEST(RowShift, ConfirmsWhatTheHashesSayWithTheBytes) {
  constexpr std::int32_t kRows = 40;
  constexpr std::size_t kRowBytes = 16;
  std::vector<std::uint8_t> before(kRows * kRowBytes);
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = Noise(static_cast<std::uint32_t>(i));
  // The content moved up by 5 rows; the rows below are new.
  std::vector<std::uint8_t> after(before.begin() + 5 * kRowBytes, before.end());
  for (std::size_t i = 0; i < 5 * kRowBytes; ++i) after.push_back(Noise(0x30000u + i));
  const CompareColumns columns{0, kRowBytes};
  const std::vector<std::uint64_t> colliding(kRows, 7);
  std::vector<std::uint64_t> beforeHashes;
  std::vector<std::uint64_t> afterHashes;
  HashRows(before.data(), kRowBytes, kRows, columns, beforeHashes);
  HashRows(after.data(), kRowBytes, kRows, columns, afterHashes);

  const RowComparer hashed({before.data(), kRowBytes, &beforeHashes},
                           {after.data(), kRowBytes, &afterHashes}, columns);
  const auto found = SmallestShift(hashed, 0, kRows, kLongMinOverlapRows);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->shift, 5);
  EXPECT_FALSE(found->unproven);

  // Hashes that all collide say every shift explains every row; the bytes
  // leave only the true one.
  const RowComparer collide({before.data(), kRowBytes, &colliding},
                            {after.data(), kRowBytes, &colliding}, columns);
  EXPECT_EQ(SmallestShift(collide, 0, kRows, kLongMinOverlapRows), found);
  EXPECT_EQ(collide.SameFromTop(), 0);
  EXPECT_EQ(collide.SameFromBottom(kRows), 0);
  EXPECT_FALSE(collide.AllAlike(0, kRows));
}

// The program's own limit: a long run of takes ends at it with what was
// joined kept, never past it.
TEST(LongStitcher, StopsAtThirtyThousandRows) {
  constexpr std::int32_t kStep = 90;
  // Content rows past the page's end are noise keyed by their place, as
  // distinct as the rest.
  const Page page({}, 4);
  LongStitcher stitcher(kWidth, page.TakeHeight(), 4);
  std::int32_t position = 0;
  LongFeed feed;
  for (int takes = 0; takes < 1000; ++takes, position += kStep) {
    feed = stitcher.Feed(page.TakeAt(position).View());
    if (feed.step != LongStep::Added) break;
  }
  EXPECT_EQ(feed, (LongFeed{LongStep::Limit, 0, 0}));
  const std::int32_t joined = stitcher.Height();
  EXPECT_LE(joined, kLongCaptureMaxHeight);
  EXPECT_GT(joined + kStep, kLongCaptureMaxHeight);
  EXPECT_EQ(stitcher.Feed(page.TakeAt(position + kStep).View()).step, LongStep::Limit);
  EXPECT_EQ(std::move(stitcher).Finish().Height(), joined);
}

// The finished strips go to the PNG writer as they are and give the same
// file as the picture joined into one block; copied into one block, they
// are that block.
TEST(LongStitcher, TheStripsWriteTheSamePngAsThePictureInOneBlock) {
  for (const int bytesPerPixel : {3, 4}) {
    const Page page({}, bytesPerPixel);
    LongStitcher stitcher(kWidth, page.TakeHeight(), bytesPerPixel);
    for (std::int32_t position = 0; position <= 300; position += 60) {
      ASSERT_EQ(stitcher.Feed(page.TakeAt(position).View()).step, LongStep::Added);
    }
    const PixelStrips finished = std::move(stitcher).Finish();
    // Strips of a few rows each, so that the writer's parts and the
    // filter's row above cross from one strip to the next.
    PixelStrips strips(kWidth, bytesPerPixel, page.RowBytes() * 7);
    ASSERT_TRUE(strips.Reserve(finished.Height()));
    for (std::int32_t y = 0; y < finished.Height(); ++y) strips.Append(finished.Row(y), 0, 1);
    ASSERT_GT(strips.StripCount(), 50u);

    std::vector<std::uint8_t> block;
    for (std::int32_t y = 0; y < finished.Height(); ++y) {
      block.insert(block.end(), finished.Row(y), finished.Row(y) + page.RowBytes());
    }
    // Copied out bottom-up, as a bitmap holds its rows.
    std::vector<std::uint8_t> copied(block.size());
    strips.CopyTo(copied.data() + copied.size() - page.RowBytes(),
                  -static_cast<std::ptrdiff_t>(page.RowBytes()));
    for (std::int32_t y = 0; y < strips.Height(); ++y) {
      ASSERT_EQ(std::memcmp(copied.data() + copied.size() - (y + 1) * page.RowBytes(),
                            block.data() + y * page.RowBytes(), page.RowBytes()),
                0);
    }
    const PngPixels joined{kWidth, strips.Height(), bytesPerPixel, block.data(),
                           static_cast<std::ptrdiff_t>(page.RowBytes())};
    for (const int workers : {0, 2}) {
      PngOptions options;
      options.workers = workers;
      const auto fromStrips = EncodePng(PngPixelsOf(strips), options);
      ASSERT_TRUE(fromStrips);
      EXPECT_EQ(fromStrips, EncodePng(joined, options)) << workers << " workers";
    }
  }
}

// The strips as the program's own picture, a 24-bit bitmap file, whatever
// the takes' layout: the same pixels, bottom row first, rows padded.
TEST(LongStitcher, TheStripsMakeOneBitmapFileOfTheSamePixels) {
  for (const int bytesPerPixel : {3, 4}) {
    const Page page({}, bytesPerPixel);
    LongStitcher stitcher(kWidth - 1, page.TakeHeight(), bytesPerPixel);  // rows to pad
    for (const std::int32_t position : {0, 33, 70}) {
      Page::Take take = page.TakeAt(position);
      LongTake view = take.View();
      view.width = kWidth - 1;
      ASSERT_EQ(stitcher.Feed(view).step, LongStep::Added);
    }
    const PixelStrips strips = std::move(stitcher).Finish();
    const auto file = BitmapFileFromStrips(strips);
    ASSERT_TRUE(file);
    const auto rows = ReadBitmapRows(*file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->width, kWidth - 1);
    ASSERT_EQ(rows->height, strips.Height());
    for (std::int32_t y = 0; y < strips.Height(); ++y) {
      for (std::int32_t x = 0; x < kWidth - 1; ++x) {
        ASSERT_EQ(std::memcmp(rows->TopDownRow(y) + x * 3, strips.Row(y) + x * bytesPerPixel, 3), 0)
            << x << ", " << y;
      }
    }
  }
  EXPECT_FALSE(BitmapFileFromStrips(PixelStrips(kWidth, 4)));
}

}  // namespace
}  // namespace morrowlin
