// SPDX-License-Identifier: MIT
#include "core/gif_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/gif_transparency.h"
#include "gif_decode.h"

namespace morrowlin {
namespace {

using testing::DecodedGif;
using testing::DecodeGif;

// A frame as 0x00RRGGBB, rows top to bottom.
using Pixels = std::vector<std::uint32_t>;

class MemorySink : public GifSink {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    this->bytes.insert(this->bytes.end(), bytes, bytes + size);
    ++writes;
    return true;
  }
  std::vector<std::uint8_t> bytes;
  int writes = 0;
};

// Takes the first `allowed` writes, refuses every one after.
class RefusingSink : public GifSink {
 public:
  explicit RefusingSink(int allowed) : allowed_(allowed) {}
  bool Write(const std::uint8_t*, std::size_t) override { return attempts_++ < allowed_; }
  int Attempts() const { return attempts_; }

 private:
  int allowed_;
  int attempts_ = 0;
};

// The frame laid out as the screen copies are, top-down with four bytes a
// pixel; the fourth byte, which the writer must ignore, is `filler`.
std::vector<std::uint8_t> TopDownBgrx(const Pixels& pixels, std::uint8_t filler) {
  std::vector<std::uint8_t> rows;
  for (const std::uint32_t p : pixels) {
    rows.insert(rows.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p >> 16), filler});
  }
  return rows;
}

// The frame as a 24-bit bitmap stores it: bottom row first, rows padded to
// a multiple of four bytes.
std::vector<std::uint8_t> BottomUpBgr(const Pixels& pixels, int width, int height,
                                      std::size_t stride) {
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height), 0xCD);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      row[x * 3] = static_cast<std::uint8_t>(p);
      row[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return rows;
}

struct Recording {
  int width = 0;
  int height = 0;
  std::vector<Pixels> frames;
  std::vector<std::int64_t> times;  // ms, one a frame
  std::int64_t endMs = 0;
};

enum class Layout { TopDownBgrx, BottomUpBgr };

std::vector<std::uint8_t> Write(const Recording& r, GifWriterOptions options = {},
                                Layout layout = Layout::TopDownBgrx) {
  MemorySink sink;
  const GifPixelFormat format =
      layout == Layout::TopDownBgrx ? GifPixelFormat::Bgrx : GifPixelFormat::Bgr;
  GifWriter writer(sink, r.width, r.height, format, options);
  for (std::size_t i = 0; i < r.frames.size(); ++i) {
    bool added = false;
    if (layout == Layout::TopDownBgrx) {
      const auto rows = TopDownBgrx(r.frames[i], static_cast<std::uint8_t>(i * 77));
      added = writer.AddFrame(rows.data(), r.width * 4, r.times[i]);
    } else {
      const std::size_t stride = (static_cast<std::size_t>(r.width) * 3 + 3) & ~std::size_t{3};
      const auto rows = BottomUpBgr(r.frames[i], r.width, r.height, stride);
      added = writer.AddFrame(rows.data() + (r.height - 1) * stride,
                              -static_cast<std::ptrdiff_t>(stride), r.times[i]);
    }
    EXPECT_TRUE(added) << "frame " << i;
  }
  EXPECT_TRUE(writer.Finish(r.endMs));
  EXPECT_EQ(writer.Error(), GifWriterError::None);
  return sink.bytes;
}

DecodedGif Decode(const std::vector<std::uint8_t>& file) {
  std::string why;
  const auto decoded = DecodeGif(file, &why);
  EXPECT_TRUE(decoded.has_value()) << why;
  return decoded.value_or(DecodedGif{});
}

// The frames a viewer must show in turn: each run of equal frames once.
std::vector<Pixels> DistinctRuns(const std::vector<Pixels>& frames) {
  std::vector<Pixels> runs;
  for (const Pixels& frame : frames) {
    if (runs.empty() || runs.back() != frame) runs.push_back(frame);
  }
  return runs;
}

int ChannelError(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                   static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

int WorstChannelError(const Pixels& shown, const Pixels& source) {
  EXPECT_EQ(shown.size(), source.size());
  int worst = 0;
  for (std::size_t i = 0; i < std::min(shown.size(), source.size()); ++i) {
    worst = std::max(worst, ChannelError(shown[i], source[i]));
  }
  return worst;
}

std::int64_t TotalDelay(const DecodedGif& gif) {
  std::int64_t total = 0;
  for (const auto& image : gif.images) total += image.delay;
  return total;
}

Pixels Filled(int width, int height, std::uint32_t colour) {
  return Pixels(static_cast<std::size_t>(width) * height, colour);
}

// ---------------------------------------------------------------------------
// Files worked out by hand, byte for byte.

constexpr std::uint32_t kA = 0x123456;
constexpr std::uint32_t kB = 0xABCDEF;
constexpr std::uint32_t kC = 0x00FF80;

struct HandWorkedCase {
  const char* name;
  Recording recording;
  std::vector<std::uint8_t> expected;
};

// The bytes every file starts with: the signature, a logical screen of
// `width` x `height` with no global table, and the loop extension (for ever).
std::vector<std::uint8_t> Head(std::uint8_t width, std::uint8_t height) {
  return {'G',  'I',  'F', '8', '9', 'a', width, 0,   height, 0,   0x70, 0,   0,  //
          0x21, 0xFF, 11,  'N', 'E', 'T', 'S',   'C', 'A',    'P', 'E',  '2', '.',
          '0',  3,    1,   0,   0,   0};
}

std::vector<std::uint8_t> Join(std::vector<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(GifWriterBytes, SmallFilesAreExactlyTheHandWorkedBytes) {
  const HandWorkedCase cases[] = {
      {"one pixel shown for a second",
       {1, 1, {{kA}}, {0}, 1000},
       Join({Head(1, 1),
             // Graphic control: keep the image (disposal 1), 100 hundredths, no
             // transparency.
             {0x21, 0xF9, 4, 0x04, 100, 0, 0, 0},
             // The image at 0,0, 1x1, a local table of two entries: A and black.
             {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 0x12, 0x34, 0x56, 0, 0, 0},
             // Code size 2, so codes of 3 bits, least significant bit first:
             // clear (4), index 0, end (5).
             {2, 2, 0x44, 0x01, 0},
             {0x3B}})},
      {"a column of four, then two of them changed around one that stayed",
       {1, 4, {{kA, kB, kA, kA}, {kC, kB, kC, kA}}, {0, 50}, 100},
       Join({Head(1, 4),
             // 50 ms: 5 hundredths.
             {0x21, 0xF9, 4, 0x04, 5, 0, 0, 0},
             {0x2C, 0, 0, 0, 0, 1, 0, 4, 0, 0x80, 0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF},
             // Indices 0 1 0 0: clear, 0, 1, 0 in 3 bits, each adding a string
             // (6, 7, 8); with code 8 taken the decoder reads 4 bits: the last
             // 0 and the end code (5) in 4 bits.
             {2, 3, 0x44, 0x00, 0x05, 0},
             // The change cut to rows 0-2; the middle pixel, unchanged (its whole
             // row in the cut), is index 1, transparent: flags 0x05, the rest of
             // the 100 ms, index 1.
             {0x21, 0xF9, 4, 0x05, 5, 0, 1, 0},
             {0x2C, 0, 0, 0, 0, 1, 0, 3, 0, 0x80, 0x00, 0xFF, 0x80, 0, 0, 0},
             // Indices 0 1 0: clear, 0, 1, 0 in 3 bits (6 and 7 added), and as
             // the decoder counts the last code as the 8th it reads the end
             // code in 4 bits.
             {2, 2, 0x44, 0x50, 0},
             {0x3B}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = Write(c.recording);
    EXPECT_EQ(file, c.expected);
    const DecodedGif gif = Decode(file);
    ASSERT_EQ(gif.screens.size(), c.recording.frames.size());
    for (std::size_t i = 0; i < gif.screens.size(); ++i) {
      EXPECT_EQ(gif.screens[i], c.recording.frames[i]);
    }
  }
}

// ---------------------------------------------------------------------------
// Colours: exact while they fit, close when they do not.

// `count` different colours spread over the whole colour cube.
std::vector<std::uint32_t> SpreadColours(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::set<std::uint32_t> chosen;
  while (static_cast<int>(chosen.size()) < count) chosen.insert(random() & 0xFFFFFF);
  std::vector<std::uint32_t> colours(chosen.begin(), chosen.end());
  std::shuffle(colours.begin(), colours.end(), random);
  return colours;
}

struct ColourCase {
  int colours;
  bool laterFrame;  // drawn over a first frame, some pixels unchanged
  int tolerance;    // the most any channel of any pixel may be off; 0: exact
};

TEST(GifWriterColours, KeepsUpTo255ColoursExactlyAndMoreClosely) {
  // The first frame has no transparent entry and keeps 256; a later frame
  // with unchanged pixels gives one entry to transparency.
  const ColourCase cases[] = {
      // One or two colours too many: a pair of near ones shares an entry.
      {255, false, 0},
      {256, false, 0},
      {257, false, 8},
      {255, true, 0},
      {256, true, 8},
      {257, true, 8},
      // Four times too many, spread over the whole cube.
      {1000, true, 40},
  };
  constexpr int kWidth = 5 * kGifShortestTransparentRun;
  constexpr int kHeight = 30;
  constexpr std::uint32_t kGrey = 0x808080;  // in no colour set below
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.colours << " colours, later frame " << c.laterFrame);
    const auto colours = SpreadColours(c.colours, 11);
    ASSERT_EQ(std::count(colours.begin(), colours.end(), kGrey), 0);
    Pixels frame = Filled(kWidth, kHeight, kGrey);
    for (std::size_t i = 0, next = 0; i < frame.size(); ++i) {
      // Unchanged in runs long enough to be left transparent: a fifth of
      // each row.
      if (c.laterFrame && i / kGifShortestTransparentRun % 5 == 2) continue;
      frame[i] = colours[next++ % colours.size()];
    }
    Recording r{kWidth, kHeight, {frame}, {0}, 100};
    if (c.laterFrame) r = {kWidth, kHeight, {Filled(kWidth, kHeight, kGrey), frame}, {0, 100}, 200};
    const DecodedGif gif = Decode(Write(r));
    ASSERT_EQ(gif.screens.size(), r.frames.size());
    const auto& last = gif.images.back();
    EXPECT_EQ(last.transparent >= 0, c.laterFrame);
    if (c.tolerance == 0) {
      EXPECT_EQ(gif.screens.back(), frame);
    } else {
      EXPECT_LE(WorstChannelError(gif.screens.back(), frame), c.tolerance);
      EXPECT_EQ(last.tableEntries, 256);
    }
  }
}

TEST(GifWriterColours, AGradientOfManyThousandColoursStaysClose) {
  // 60,000 colours: counted in bins rather than one by one.
  constexpr int kWidth = 300;
  constexpr int kHeight = 200;
  Pixels frame(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto r = static_cast<std::uint32_t>(x * 255 / (kWidth - 1));
      const auto g = static_cast<std::uint32_t>(y * 255 / (kHeight - 1));
      const auto b = static_cast<std::uint32_t>((x + 2 * y) % 256);
      frame[static_cast<std::size_t>(y) * kWidth + x] = r << 16 | g << 8 | b;
    }
  }
  const DecodedGif gif = Decode(Write({kWidth, kHeight, {frame}, {0}, 100}));
  ASSERT_EQ(gif.screens.size(), 1u);
  EXPECT_LE(WorstChannelError(gif.screens[0], frame), 32);
}

TEST(GifWriterColours, NoiseFillsTheCodeTableAndStillDecodesExactly) {
  // 200 colours in random order over 300x300: no string repeats for long,
  // so the table fills and is started afresh many times.
  constexpr int kSide = 300;
  const auto colours = SpreadColours(200, 3);
  std::mt19937 random(5);
  Recording r{kSide, kSide, {}, {0, 100}, 200};
  for (int f = 0; f < 2; ++f) {
    Pixels frame(static_cast<std::size_t>(kSide) * kSide);
    for (auto& p : frame) p = colours[random() % colours.size()];
    r.frames.push_back(frame);
  }
  const DecodedGif gif = Decode(Write(r));
  ASSERT_EQ(gif.screens.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(gif.screens[i], r.frames[i]) << "frame " << i;
    EXPECT_GE(gif.images[i].midClears, 10) << "frame " << i;
  }
}

// ---------------------------------------------------------------------------
// Frames composed as a viewer composes them.

struct ShapeCase {
  int width;
  int height;
};

// Frames of a few colours where a few pixels change each time, some equal to
// the frame before.
std::vector<Pixels> ChangingFrames(int width, int height, int count, std::uint32_t seed) {
  const std::uint32_t palette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
  std::mt19937 random(seed);
  std::vector<Pixels> frames;
  Pixels frame(static_cast<std::size_t>(width) * height);
  for (auto& p : frame) p = palette[random() % 6];
  for (int f = 0; f < count; ++f) {
    if (f > 0 && f % 4 != 3) {
      const int changes = 1 + static_cast<int>(random() % 3);
      for (int k = 0; k < changes; ++k) frame[random() % frame.size()] = palette[random() % 6];
    }
    frames.push_back(frame);
  }
  return frames;
}

TEST(GifWriterFrames, OddShapesComposeExactlyWithEveryOptionAndLayout) {
  const ShapeCase shapes[] = {{1, 1}, {1, 9}, {9, 1}, {7, 3}, {2, 2}, {13, 5}};
  const GifWriterOptions options[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const auto& shape : shapes) {
    const auto frames = ChangingFrames(shape.width, shape.height, 12, 1);
    Recording r{shape.width, shape.height, frames, {}, 0};
    for (std::size_t i = 0; i < frames.size(); ++i) r.times.push_back(100 * static_cast<int>(i));
    r.endMs = 100 * static_cast<int>(frames.size());
    const auto runs = DistinctRuns(frames);
    for (const auto& option : options) {
      for (const Layout layout : {Layout::TopDownBgrx, Layout::BottomUpBgr}) {
        SCOPED_TRACE(::testing::Message()
                     << shape.width << "x" << shape.height << " crop " << option.cropToChanges
                     << " transparency " << option.transparentUnchanged << " layout "
                     << static_cast<int>(layout));
        const DecodedGif gif = Decode(Write(r, option, layout));
        EXPECT_EQ(gif.width, shape.width);
        EXPECT_EQ(gif.height, shape.height);
        EXPECT_TRUE(gif.loopsForever);
        ASSERT_EQ(gif.screens.size(), runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
          EXPECT_EQ(gif.screens[i], runs[i]) << "image " << i;
          EXPECT_EQ(gif.images[i].disposal, 1);
          if (!option.transparentUnchanged) {
            EXPECT_EQ(gif.images[i].transparent, -1);
          }
          if (!option.cropToChanges) {
            EXPECT_EQ(gif.images[i].width * gif.images[i].height, shape.width * shape.height);
          }
        }
        EXPECT_EQ(TotalDelay(gif) * 10, r.endMs);
      }
    }
  }
}

TEST(GifWriterFrames, BothPixelLayoutsGiveTheSameFile) {
  const auto frames = ChangingFrames(11, 6, 8, 9);
  Recording r{11, 6, frames, {0, 40, 80, 120, 160, 200, 240, 280}, 320};
  EXPECT_EQ(Write(r, {}, Layout::TopDownBgrx), Write(r, {}, Layout::BottomUpBgr));
}

struct CropCase {
  const char* name;
  std::vector<std::pair<int, int>> changed;  // x, y
  int left, top, width, height;
  bool transparent;  // pixels inside the rectangle are left transparent
  int tableEntries;
};

TEST(GifWriterFrames, ALaterFrameIsCutToWhatChanged) {
  const CropCase cases[] = {
      // One colour and nothing transparent: the smallest table.
      {"one pixel", {{5, 3}}, 5, 3, 1, 1, false, 2},
      {"a corner pixel", {{19, 9}}, 19, 9, 1, 1, false, 2},
      // The unchanged rows between are transparent; the six unchanged pixels
      // beside each change, too few to be, keep their colours: 1 + 12 + 1.
      {"two pixels apart", {{2, 1}, {8, 6}}, 2, 1, 7, 6, true, 16},
      {"a row", {{0, 4}, {19, 4}}, 0, 4, 20, 1, true, 2},
  };
  constexpr int kWidth = 20;
  constexpr int kHeight = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pixels first(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint32_t>(i * 997);
    Pixels second = first;
    for (const auto& [x, y] : c.changed) second[static_cast<std::size_t>(y) * kWidth + x] = kC;
    const DecodedGif gif = Decode(Write({kWidth, kHeight, {first, second}, {0, 100}, 200}));
    ASSERT_EQ(gif.images.size(), 2u);
    const auto& image = gif.images[1];
    EXPECT_EQ(image.left, c.left);
    EXPECT_EQ(image.top, c.top);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.transparent >= 0, c.transparent);
    EXPECT_EQ(image.tableEntries, c.tableEntries);
    EXPECT_EQ(gif.screens[1], second);
  }
}

TEST(GifWriterFrames, TheIgnoredFourthByteNeverMakesAFrame) {
  MemorySink sink;
  GifWriter writer(sink, 3, 2);
  const Pixels frame = {kA, kB, kC, kC, kB, kA};
  for (int i = 0; i < 5; ++i) {
    const auto rows = TopDownBgrx(frame, static_cast<std::uint8_t>(i * 51));
    ASSERT_TRUE(writer.AddFrame(rows.data(), 12, i * 100));
  }
  ASSERT_TRUE(writer.Finish(500));
  const DecodedGif gif = Decode(sink.bytes);
  ASSERT_EQ(gif.images.size(), 1u);
  EXPECT_EQ(gif.images[0].delay, 50);
}

struct TransparencyCase {
  const char* name;
  std::vector<std::string> rows;      // x: changed, .: unchanged
  std::vector<std::string> expected;  // T: left transparent
};

TEST(GifWriterFrames, OnlyRunsOfUnchangedPixelsAreLeftTransparent) {
  static_assert(kGifShortestTransparentRun == 8, "the rows below are drawn for runs of 8");
  const TransparencyCase cases[] = {
      {"a long run between two changes", {"x..................x"}, {"xTTTTTTTTTTTTTTTTTTx"}},
      {"runs of 8 are, of 7 are not", {"x........x.......x"}, {"xTTTTTTTTx.......x"}},
      {"lone unchanged pixels among changed ones", {"x.x.x..x...x"}, {"x.x.x..x...x"}},
      {"a run from a row's start and to its end", {"........xx........"}, {"TTTTTTTTxxTTTTTTTT"}},
      {"each row on its own", {"xxxx....", "....xxxx"}, {"xxxx....", "....xxxx"}},
      {"a narrow image: unchanged rows whole", {"x..", "...", "..x"}, {"x..", "TTT", "..x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto width = static_cast<std::int32_t>(c.rows[0].size());
    const auto height = static_cast<std::int32_t>(c.rows.size());
    // The frames inside a larger one, one pixel in from its edges.
    const std::size_t rowPixels = static_cast<std::size_t>(width) + 2;
    std::vector<std::uint32_t> before(rowPixels * (static_cast<std::size_t>(height) + 2), 7);
    std::vector<std::uint32_t> now = before;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        if (c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'x') {
          now[(static_cast<std::size_t>(y) + 1) * rowPixels + static_cast<std::size_t>(x) + 1] = 9;
        }
      }
    }
    std::vector<std::uint8_t> mask;
    const bool any =
        MarkTransparent(now.data(), before.data(), rowPixels, PixelRect{1, 1, width, height}, mask);
    std::vector<std::string> marked;
    bool anyExpected = false;
    for (std::int32_t y = 0; y < height; ++y) {
      std::string row = c.rows[static_cast<std::size_t>(y)];
      for (std::int32_t x = 0; x < width; ++x) {
        if (mask[static_cast<std::size_t>(y * width + x)]) row[static_cast<std::size_t>(x)] = 'T';
      }
      anyExpected |= c.expected[static_cast<std::size_t>(y)].find('T') != std::string::npos;
      marked.push_back(row);
    }
    EXPECT_EQ(marked, c.expected);
    EXPECT_EQ(any, anyExpected);
  }
}

// ---------------------------------------------------------------------------
// Delays.

struct DelayCase {
  const char* name;
  std::vector<int> frames;  // which of a few pictures each frame shows
  std::vector<std::int64_t> times;
  std::int64_t endMs;
  std::vector<int> delays;  // of the images written
};

TEST(GifWriterDelays, FollowTheRecordingsClock) {
  const DelayCase cases[] = {
      {"equal frames merge into one longer delay",
       {0, 0, 1, 1, 1, 0},
       {0, 100, 200, 300, 400, 500},
       600,
       {20, 30, 10}},
      {"rounding follows the running time, not each frame",
       {0, 1, 0, 1},
       {0, 33, 66, 99},
       132,
       {3, 4, 3, 3}},
      {"too short frames get 2 and the next gives it back",
       {0, 1, 0, 1},
       {0, 5, 10, 200},
       300,
       {2, 2, 16, 10}},
      {"a short last frame still shows", {0, 1}, {0, 100}, 103, {10, 2}},
      {"a time before the last counts as the last", {0, 1, 0}, {0, 100, 50}, 200, {10, 2, 8}},
      {"a recording need not start at zero", {0, 1}, {-5000, -4960}, -4900, {4, 6}},
  };
  const Pixels pictures[] = {{kA, kB}, {kB, kA}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recording r{2, 1, {}, c.times, c.endMs};
    for (const int f : c.frames) r.frames.push_back(pictures[f]);
    const DecodedGif gif = Decode(Write(r));
    std::vector<int> delays;
    for (const auto& image : gif.images) delays.push_back(image.delay);
    EXPECT_EQ(delays, c.delays);
  }
}

TEST(GifWriterDelays, SteadyRatesAddUpToTheRecordingsLength) {
  for (const int period : {33, 40, 50, 67, 100}) {
    SCOPED_TRACE(::testing::Message() << period << " ms a frame");
    Recording r{3, 1, {}, {}, 0};
    constexpr int kFrames = 150;
    for (int i = 0; i < kFrames; ++i) {
      r.frames.push_back({static_cast<std::uint32_t>(i), kA, kB});
      r.times.push_back(1000 + std::int64_t{i} * period);
    }
    r.endMs = 1000 + std::int64_t{kFrames} * period;
    const DecodedGif gif = Decode(Write(r));
    ASSERT_EQ(gif.images.size(), static_cast<std::size_t>(kFrames));
    std::int64_t shownMs = 0;
    for (std::size_t i = 0; i < gif.images.size(); ++i) {
      EXPECT_GE(gif.images[i].delay, 2) << "image " << i;
      shownMs += gif.images[i].delay * 10;
      // Never more than half a hundredth off at any frame, not only at the end.
      const std::int64_t recordedMs = (static_cast<std::int64_t>(i) + 1) * period;
      EXPECT_LE(std::abs(shownMs - recordedMs), 5) << "image " << i;
    }
    EXPECT_LE(std::abs(shownMs - kFrames * period), 10);
  }
}

struct HeldCase {
  std::int64_t endMs;
  std::vector<int> delays;
};

TEST(GifWriterDelays, AStillLongerThanOneDelayHoldsWithTransparentPixels) {
  // 65535 hundredths is the most one frame holds.
  const HeldCase cases[] = {
      {655350, {65535}},
      {700000, {65535, 4465}},
      {655360, {65533, 3}},
      {1400000, {65535, 65535, 8930}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endMs);
    const Pixels picture = {kA, kB, kC, kA};
    const DecodedGif gif = Decode(Write({2, 2, {picture, picture}, {0, 1000}, c.endMs}));
    std::vector<int> delays;
    for (const auto& image : gif.images) delays.push_back(image.delay);
    EXPECT_EQ(delays, c.delays);
    for (std::size_t i = 0; i < gif.screens.size(); ++i) EXPECT_EQ(gif.screens[i], picture);
    for (std::size_t i = 1; i < gif.images.size(); ++i) {
      EXPECT_EQ(gif.images[i].width * gif.images[i].height, 1);
      EXPECT_EQ(gif.images[i].transparent, 0);
    }
  }
}

// ---------------------------------------------------------------------------
// Failures are told, never taken for success.

TEST(GifWriterFailures, ARefusedWriteFailsThatCallAndEveryOneAfter) {
  // The writes: the head (first frame), the first frame's image (when the
  // second differs), the second's (at the end), the trailer.
  for (int allowed = 0; allowed < 4; ++allowed) {
    SCOPED_TRACE(::testing::Message() << allowed << " writes taken");
    RefusingSink sink(allowed);
    GifWriter writer(sink, 2, 1);
    const auto first = TopDownBgrx({kA, kB}, 0);
    const auto second = TopDownBgrx({kB, kA}, 0);
    const bool added[] = {writer.AddFrame(first.data(), 8, 0),
                          writer.AddFrame(second.data(), 8, 100)};
    const bool finished = writer.Finish(200);
    EXPECT_EQ(added[0], allowed > 0);
    EXPECT_EQ(added[1], allowed > 1);
    EXPECT_FALSE(finished);
    EXPECT_EQ(writer.Error(), GifWriterError::NotWritten);
    // Nothing more is tried once a write failed.
    EXPECT_EQ(sink.Attempts(), allowed + 1);
    EXPECT_FALSE(writer.AddFrame(first.data(), 8, 300));
  }
}

TEST(GifWriterFailures, MisuseIsRefusedWithItsReason) {
  const auto rows = TopDownBgrx({kA, kB}, 0);
  struct Case {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    std::function<bool(GifWriter&)> calls;
    GifWriterError error;
  };
  const Case cases[] = {
      {"no width", 0, 1, [&](GifWriter& w) { return w.AddFrame(rows.data(), 8, 0); },
       GifWriterError::BadSize},
      {"wider than the format allows", 65536, 1,
       [&](GifWriter& w) { return w.AddFrame(rows.data(), 8, 0); }, GifWriterError::BadSize},
      {"no rows", 2, 1, [&](GifWriter& w) { return w.AddFrame(nullptr, 8, 0); },
       GifWriterError::BadFrame},
      {"rows shorter than the width", 2, 1,
       [&](GifWriter& w) { return w.AddFrame(rows.data(), 7, 0); }, GifWriterError::BadFrame},
      {"finished with no frame", 2, 1, [](GifWriter& w) { return w.Finish(0); },
       GifWriterError::NoFrames},
      {"a frame after the end", 2, 1,
       [&](GifWriter& w) {
         return w.AddFrame(rows.data(), 8, 0) && w.Finish(100) && w.AddFrame(rows.data(), 8, 200);
       },
       GifWriterError::AfterFinish},
      {"a time past a day after the start", 2, 1,
       [&](GifWriter& w) {
         return w.AddFrame(rows.data(), -8, 0) && w.Finish(kGifLongestRecordingMs + 1);
       },
       GifWriterError::TooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySink sink;
    GifWriter writer(sink, c.width, c.height);
    EXPECT_FALSE(c.calls(writer));
    EXPECT_EQ(writer.Error(), c.error);
  }
}

}  // namespace
}  // namespace morrowlin
