// SPDX-License-Identifier: MIT
#include "core/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "png_test_pictures.h"

namespace morrowlin {
namespace {

using testing::DecodeRgb;
using testing::StoredPicture;

// Reads four bytes as a big-endian unsigned value, the byte order PNG uses for chunk lengths and
// CRCs.
std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The file's chunks in order, as type and data.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Chunks(
    const std::vector<std::uint8_t>& png) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks;
  // Chunks start after the 8-byte signature. Each is a 4-byte length, a 4-byte type, the data and
  // a 4-byte CRC, hence the step of 12 + length, and the walk stops once fewer than 12 bytes
  // remain.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(&png[at]);
    std::string type(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                     png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
    // The data kept is the length bytes after the type; the CRC is left out.
    chunks.emplace_back(type, std::vector<std::uint8_t>(
                                  png.begin() + static_cast<std::ptrdiff_t>(at) + 8,
                                  png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)));
    at += 12 + length;
  }
  return chunks;
}

TEST(PngEncoder, RoundTripsEveryOptionOnAwkwardShapes) {
  // Single rows, single columns and odd widths are encoded with 3- and 4-byte pixels under every
  // filter, deflater and run-length choice, and each file must decode back to the picture's RGB.
  const std::pair<std::int32_t, std::int32_t> shapes[] = {{1, 1}, {1, 17},   {31, 1},
                                                          {7, 5}, {333, 97}, {5, 3}};
  const PngFilter filters[] = {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::PerRow};
  const PngDeflater deflaters[] = {PngDeflater::Chosen, PngDeflater::Zlib, PngDeflater::Screen};
  for (const auto& [w, h] : shapes) {
    for (const int bpp : {3, 4}) {
      StoredPicture picture(w, h, bpp);
      for (const PngFilter filter : filters) {
        for (const PngDeflater deflater : deflaters) {
          for (const bool runLength : {false, true}) {
            // Only the filter, the deflater and the run-length switch vary; the other two values
            // stay fixed.
            const PngOptions options{filter, 2, deflater, 1, runLength};
            const auto png = EncodePng(picture.Pixels(), options);
            SCOPED_TRACE(::testing::Message()
                         << w << "x" << h << " bpp " << bpp << " filter "
                         << static_cast<int>(filter) << " deflater " << static_cast<int>(deflater)
                         << " run-length " << runLength);
            ASSERT_TRUE(png.has_value());
            EXPECT_EQ(DecodeRgb(*png, w, h), picture.Rgb());
          }
        }
      }
    }
  }
}

TEST(PngEncoder, ReadsTopDownRowsAsWellAsBottomUpOnes) {
  StoredPicture picture(9, 6, 3);
  // topDown starts as the picture's own description, and only its first-row pointer and row step
  // are changed below.
  PngPixels topDown = picture.Pixels();
  // The same picture stored top row first.
  std::vector<std::uint8_t> flipped;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    // Row y's bytes are appended in order of y, so flipped holds row 0 first, and a positive
    // rowStep of one stride walks down it.
    flipped.insert(flipped.end(), picture.Pixel(0, y), picture.Pixel(0, y) + picture.stride);
  }
  topDown.top = flipped.data();
  topDown.rowStep = static_cast<std::ptrdiff_t>(picture.stride);
  // Both layouts must give the same bytes, so the encoder finds rows only through top and rowStep.
  EXPECT_EQ(EncodePng(topDown), EncodePng(picture.Pixels()));
}

TEST(PngEncoder, JoinsThePartsIntoOneStreamThatZlibInflates) {
  // 68 rows a part: eight parts, the last one shorter.
  StoredPicture picture(641, 479, 4);
  for (const PngDeflater deflater : {PngDeflater::Chosen, PngDeflater::Zlib, PngDeflater::Screen}) {
    const auto png = EncodePng(picture.Pixels(), PngOptions{PngFilter::Up, 1, deflater, 3});
    ASSERT_TRUE(png.has_value());
    std::vector<std::uint8_t> stream;
    // Only IDAT data joins the stream; every other chunk is skipped.
    for (const auto& [type, data] : Chunks(*png)) {
      if (type == "IDAT") stream.insert(stream.end(), data.begin(), data.end());
    }
    // zlib's own inflate checks the header and the joined Adler-32.
    const std::size_t rowBytes = 1 + 641 * 3;
    // The one spare byte means a stream that inflates to more than the expected rows fails either
    // uncompress or the length check, instead of fitting.
    std::vector<std::uint8_t> rows(rowBytes * 479 + 1);
    uLongf length = static_cast<uLongf>(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &length, stream.data(), static_cast<uLong>(stream.size())),
              Z_OK);
    ASSERT_EQ(length, rowBytes * 479);
    // Filter byte 2 is Up in the PNG standard, so every row carries the filter these options ask
    // for.
    for (std::size_t y = 0; y < 479; ++y) EXPECT_EQ(rows[y * rowBytes], 2) << "row " << y;
  }
}

TEST(PngEncoder, WritesTheKnownChecksumsOfATinyPicture) {
  const std::uint8_t pixel[] = {0x10, 0x20, 0x30};  // blue, green, red
  const auto png = EncodePng(PngPixels{1, 1, 3, pixel, 3}, PngOptions{PngFilter::Up, 1});
  ASSERT_TRUE(png.has_value());
  const auto chunks = Chunks(*png);
  // A one-pixel picture fits in one IDAT, so the file is exactly header, data and end.
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].first, "IHDR");
  EXPECT_EQ(chunks[1].first, "IDAT");
  EXPECT_EQ(chunks[2].first, "IEND");
  // The CRCs of a 1x1 8-bit RGB header and of IEND, as any PNG has them.
  EXPECT_EQ(BigEndian(&(*png)[8 + 8 + 13]), 0x907753DEu);
  EXPECT_EQ(BigEndian(&png->back() - 3), 0xAE426082u);
  // The scanline is Up's byte then red, green, blue; Adler-32 of 02 30 20 10
  // is a = 1 + 2 + 0x30 + 0x20 + 0x10 = 0x63, b = 3 + 0x33 + 0x53 + 0x63 = 0xEC.
  const auto& stream = chunks[1].second;
  EXPECT_EQ(BigEndian(&stream[stream.size() - 4]), 0x00EC0063u);
  // The zlib standard makes the two header bytes, read as one big-endian number, a multiple of 31.
  EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0);
  // Decoding gives red, green, blue, the reverse of the stored order.
  EXPECT_EQ(DecodeRgb(*png, 1, 1), (std::vector<std::uint8_t>{0x30, 0x20, 0x10}));
}

TEST(PngEncoder, RefusesWhatIsNoPicture) {
  const std::uint8_t pixel[4] = {};
  // Zero width, zero height, two bytes per pixel, no pixel pointer and a negative width are each
  // refused.
  for (const PngPixels& pixels :
       {PngPixels{0, 1, 3, pixel, 3}, PngPixels{1, 0, 3, pixel, 3}, PngPixels{1, 1, 2, pixel, 3},
        PngPixels{1, 1, 3, nullptr, 3}, PngPixels{-1, 1, 3, pixel, 3}}) {
    EXPECT_FALSE(EncodePng(pixels).has_value());
  }
  // Strips that hold fewer rows, or rows of another shape, than it says.
  const std::uint8_t row[6] = {};
  // The strips as filled encode first. Each description after that differs from them in one value,
  // the height, the width or the bytes per pixel, and is refused.
  PixelStrips strips(2, 3);
  ASSERT_TRUE(strips.Reserve(2));
  strips.Append(row, 0, 2);
  EXPECT_TRUE(EncodePng(PngPixelsOf(strips)).has_value());
  for (const PngPixels& pixels :
       {PngPixels{2, 3, 3, nullptr, 0, &strips}, PngPixels{3, 2, 3, nullptr, 0, &strips},
        PngPixels{2, 2, 4, nullptr, 0, &strips}}) {
    EXPECT_FALSE(EncodePng(pixels).has_value());
  }
}

TEST(PngEncoder, StartsNoThreadForAPictureOfOnePartAndLeavesTheCallerACore) {
  const std::uint8_t pixel[3] = {};
  // A 64x64 picture under default options gets no worker.
  EXPECT_EQ(PngWorkerCount(PngPixels{64, 64, 3, pixel, 0}, {}), 0);
  // hardware_concurrency may report 0, hence the floor of one core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(PngWorkerCount(PngPixels{1920, 1080, 3, pixel, 0}, {}),
            std::min(cores - 1, kPngMaxWorkers));
  // 68 rows a part: two parts, so one worker at most.
  const PngOptions three{PngFilter::Up, 1, PngDeflater::Chosen, 3};
  // 100 rows make two parts, so one worker at most. 479 rows make eight parts, yet the count
  // follows the options' last value, 3, and with 50 it stops at kPngMaxWorkers; none of these
  // expected values depends on the core count.
  EXPECT_EQ(PngWorkerCount(PngPixels{641, 100, 3, pixel, 0}, three), 1);
  EXPECT_EQ(PngWorkerCount(PngPixels{641, 479, 3, pixel, 0}, three), 3);
  const PngOptions many{PngFilter::Up, 1, PngDeflater::Chosen, 50};
  EXPECT_EQ(PngWorkerCount(PngPixels{641, 479, 3, pixel, 0}, many), kPngMaxWorkers);
}

// Services that fail the n-th call of one kind, counting from 0, on any
// band's thread.
class FailingServices : public PngEncoderServices {
 public:
  enum class Kind { Allocation, Deflate, Thread };
  FailingServices(Kind kind, int failing) : kind_(kind), failing_(failing) {}

  void* Allocate(std::size_t bytes) noexcept override {
    if (Fails(Kind::Allocation)) return nullptr;
    // live_ rises for each successful allocation and falls for each non-null release, so Live() is
    // 0 exactly when every block was given back.
    live_.fetch_add(1);
    return PngEncoderServices::Allocate(bytes);
  }
  void Release(void* memory) noexcept override {
    if (memory) live_.fetch_sub(1);
    PngEncoderServices::Release(memory);
  }
  int Deflate(z_stream_s& stream, int flush) noexcept override {
    return Fails(Kind::Deflate) ? Z_STREAM_ERROR : PngEncoderServices::Deflate(stream, flush);
  }
  std::optional<std::thread> StartThread(std::function<void()> work) noexcept override {
    if (Fails(Kind::Thread)) return std::nullopt;
    return PngEncoderServices::StartThread(std::move(work));
  }
  int Calls() const { return calls_.load(); }
  int Live() const { return live_.load(); }

 private:
  // Only calls of the chosen kind are counted. The atomic fetch_add gives each call a distinct
  // number across threads. A failing index of -1 never matches, which makes the services count
  // calls without failing any.
  bool Fails(Kind kind) { return kind == kind_ && calls_.fetch_add(1) == failing_; }
  Kind kind_;
  int failing_;
  std::atomic<int> calls_{0};
  std::atomic<int> live_{0};
};

TEST(PngEncoder, AFailedAllocationOrDeflateAnywhereGivesNothingAndLeaksNothing) {
  // Every call made on this thread, so that each run makes the same calls
  // in the same order; the workers' calls are the same code
  // (PngRowWriter.MemoryThatRunsOut... fails them).
  StoredPicture picture(700, 500, 3);  // nine parts
  const PngOptions options{PngFilter::Up, 1, PngDeflater::Chosen, 0};
  for (const auto kind : {FailingServices::Kind::Allocation, FailingServices::Kind::Deflate}) {
    FailingServices counting(kind, -1);
    ASSERT_TRUE(EncodePng(picture.Pixels(), options, counting).has_value());
    const int calls = counting.Calls();
    ASSERT_GT(calls, 3);
    // Every allocation; deflate's first calls, its last (the final flushes)
    // and a sample between.
    std::vector<int> failings;
    // The indices are every one below 8, then steps of calls / 24 (at least 1). With 100 calls
    // that is 0 to 7, then 8, 12, 16 and so on up to 96.
    for (int failing = 0; failing < calls; failing += failing < 8 ? 1 : std::max(1, calls / 24)) {
      failings.push_back(failing);
    }
    // The last four indices are added as well; any listed twice only repeat a run.
    for (int failing = std::max(0, calls - 4); failing < calls; ++failing)
      failings.push_back(failing);
    for (const int failing : failings) {
      FailingServices services(kind, failing);
      // Each single failure must give no file and leave no block allocated.
      EXPECT_FALSE(EncodePng(picture.Pixels(), options, services).has_value())
          << "call " << failing << " of kind " << static_cast<int>(kind);
      EXPECT_EQ(services.Live(), 0);
    }
  }
}

TEST(PngEncoder, AThreadThatCannotStartLeavesItsWorkHereForTheSameFile) {
  StoredPicture picture(700, 500, 4);
  const PngOptions options{PngFilter::PerRow, 2, PngDeflater::Chosen, 3};
  const auto threaded = EncodePng(picture.Pixels(), options);
  ASSERT_TRUE(threaded.has_value());
  // Each of the three worker starts fails in turn. The file must still match the threaded one byte
  // for byte, so the part left behind is encoded here without changing the output.
  for (int failing = 0; failing < 3; ++failing) {
    FailingServices services(FailingServices::Kind::Thread, failing);
    EXPECT_EQ(EncodePng(picture.Pixels(), options, services), threaded) << "thread " << failing;
  }
}

TEST(PngEncoder, HandsTheFileOnInItsPiecesWhichTogetherAreTheWholeFile) {
  StoredPicture picture(700, 500, 3);  // nine parts
  const PngOptions options{PngFilter::Up, 1, PngDeflater::Chosen, 3};
  std::vector<std::uint8_t> joined;
  std::size_t partCount = 0;
  // The sink receives the pieces in order, and returning true accepts them; joining them must
  // rebuild the file.
  const auto sink = [&](PngParts parts) {
    for (const auto part : parts) {
      ++partCount;
      joined.insert(joined.end(), part.begin(), part.end());
    }
    return true;
  };
  ASSERT_EQ(WritePng(picture.Pixels(), options, sink), PngWriteResult::Written);
  EXPECT_EQ(DecodeRgb(joined, 700, 500), picture.Rgb()) << "every chunk's CRC checked";
  // At least six fixed pieces plus one for each of the picture's nine parts.
  EXPECT_GE(partCount, 6u + 9u) << "the fixed parts and the nine parts of the picture";
  // One IDAT chunk, as the joined file has it: the parts change no byte.
  std::size_t idats = 0;
  for (const auto& chunk : Chunks(joined)) idats += chunk.first == "IDAT" ? 1 : 0;
  EXPECT_EQ(idats, 1u);
  // The joined pieces equal EncodePng's whole file for the same options.
  EXPECT_EQ(EncodePng(picture.Pixels(), options), joined);

  // A sink that refuses its pieces gives NotWritten.
  EXPECT_EQ(WritePng(picture.Pixels(), options, [](PngParts) { return false; }),
            PngWriteResult::NotWritten);
  FailingServices failing(FailingServices::Kind::Deflate, 0);
  bool handed = false;
  // A deflate that fails on its first call gives NotEncoded before anything reaches the sink. The
  // lambda's assignment both records a call and returns true.
  EXPECT_EQ(
      WritePng(picture.Pixels(), options, failing, [&handed](PngParts) { return handed = true; }),
      PngWriteResult::NotEncoded);
  EXPECT_FALSE(handed) << "nothing to write when the encoding failed";
}

}  // namespace
}  // namespace morrowlin
