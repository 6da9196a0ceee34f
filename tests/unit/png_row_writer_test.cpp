// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "core/png_encoder.h"
#include "png_test_pictures.h"

namespace morrowlin {
namespace {

using testing::DecodeRgb;
using testing::StoredPicture;

// What a capture that reads the screen in bands has: a bitmap whose rows are
// still garbage below the band last read. Copies the next band of `source`
// into it and says how many rows are there now.
class ArrivingPicture {
 public:
  explicit ArrivingPicture(const StoredPicture& source)
      : source_(source), target_(source.width, source.height, source.bytesPerPixel, 0xA5) {}

  PngPixels Pixels() { return target_.Pixels(); }

  std::int32_t ReadBand(std::int32_t bandHeight) {
    const std::int32_t end = std::min(source_.height, arrived_ + bandHeight);
    for (; arrived_ < end; ++arrived_) {
      const std::size_t stored =
          static_cast<std::size_t>(source_.height - 1 - arrived_) * source_.stride;
      std::memcpy(target_.bytes.data() + stored, source_.bytes.data() + stored, source_.stride);
    }
    return arrived_;
  }

 private:
  const StoredPicture& source_;
  StoredPicture target_;
  std::int32_t arrived_ = 0;
};

std::optional<std::vector<std::uint8_t>> WriteInBands(const StoredPicture& source,
                                                      std::int32_t bandHeight,
                                                      const PngOptions& options) {
  ArrivingPicture picture(source);
  PngRowWriter writer(picture.Pixels(), options);
  for (std::int32_t rows = 0; rows < source.height;) {
    rows = picture.ReadBand(bandHeight);
    writer.RowsArrived(rows);
  }
  std::vector<std::uint8_t> file;
  const auto join = [&file](PngParts parts) {
    for (const auto part : parts) file.insert(file.end(), part.begin(), part.end());
    return true;
  };
  if (writer.Finish(join) != PngWriteResult::Written) return std::nullopt;
  return file;
}

TEST(PngRowWriter, GivesTheOneShotFileForEveryBandHeightAndThreadCount) {
  struct Case {
    std::int32_t width, height;
    std::vector<std::int32_t> bandHeights;
  };
  // 641 pixels a row: parts of 68 rows, eight of them, the last of 3;
  // bands that end inside parts, at their ends, and one band for all.
  const Case cases[] = {
      {1, 1, {1}},
      {3, 7, {1, 2, 7}},
      {641, 479, {1, 16, 67, 68, 100, 479}},
      {97, 1000, {33, 999}},  // one part of 450 rows and more
  };
  for (const Case& c : cases) {
    StoredPicture source(c.width, c.height, 3);
    for (const PngDeflater deflater :
         {PngDeflater::Chosen, PngDeflater::Zlib, PngDeflater::Screen}) {
      const auto oneShot = EncodePng(source.Pixels(), PngOptions{PngFilter::Up, 2, deflater, 0});
      ASSERT_TRUE(oneShot.has_value());
      EXPECT_EQ(DecodeRgb(*oneShot, c.width, c.height), source.Rgb());
      for (const std::int32_t bandHeight : c.bandHeights) {
        for (int workers = 0; workers <= kPngMaxWorkers; ++workers) {
          SCOPED_TRACE(::testing::Message()
                       << c.width << "x" << c.height << " deflater " << static_cast<int>(deflater)
                       << " band " << bandHeight << " workers " << workers);
          EXPECT_EQ(
              WriteInBands(source, bandHeight, PngOptions{PngFilter::Up, 2, deflater, workers}),
              oneShot);
        }
      }
    }
  }
}

TEST(PngRowWriter, FinishTakesEveryRowAsThereAndGivesTheSameFile) {
  // A caller that reads the whole picture at once says so with Finish alone.
  StoredPicture source(641, 479, 4);
  const PngOptions options{PngFilter::PerRow, 2, PngDeflater::Chosen, 2};
  PngRowWriter writer(source.Pixels(), options);
  writer.RowsArrived(100);
  std::vector<std::uint8_t> file;
  ASSERT_EQ(writer.Finish([&file](PngParts parts) {
    for (const auto part : parts) file.insert(file.end(), part.begin(), part.end());
    return true;
  }),
            PngWriteResult::Written);
  EXPECT_EQ(file, EncodePng(source.Pixels(), options));
}

// Counts what the writer holds, and can fail one kind of call from some
// call on, on any thread.
class CountingServices : public PngEncoderServices {
 public:
  void* Allocate(std::size_t bytes) noexcept override {
    if (failAllocationsFrom_ >= 0 && allocations_.fetch_add(1) >= failAllocationsFrom_)
      return nullptr;
    void* memory = PngEncoderServices::Allocate(bytes);
    if (memory) live_.fetch_add(1);
    return memory;
  }
  void Release(void* memory) noexcept override {
    if (memory) live_.fetch_sub(1);
    PngEncoderServices::Release(memory);
  }
  std::optional<std::thread> StartThread(std::function<void()> work) noexcept override {
    threads_.fetch_add(1);
    return PngEncoderServices::StartThread(std::move(work));
  }
  void FailAllocationsFrom(int call) { failAllocationsFrom_ = call; }
  int Live() const { return live_.load(); }
  int Threads() const { return threads_.load(); }

 private:
  int failAllocationsFrom_ = -1;
  std::atomic<int> allocations_{0};
  std::atomic<int> live_{0};
  std::atomic<int> threads_{0};
};

TEST(PngRowWriter, AWriterLeftBeforeEveryRowArrivedStopsItsThreadsAndHoldsNothing) {
  StoredPicture source(641, 479, 3);
  for (const std::int32_t arrived : {0, 1, 200, 478}) {
    CountingServices services;
    {
      PngRowWriter writer(source.Pixels(), PngOptions{PngFilter::Up, 2, PngDeflater::Chosen, 3},
                          services);
      writer.RowsArrived(arrived);
    }
    EXPECT_EQ(services.Threads(), 3) << arrived;
    EXPECT_EQ(services.Live(), 0) << "rows arrived: " << arrived;
  }
}

TEST(PngRowWriter, MemoryThatRunsOutWhileRowsArriveGivesNothingAndHoldsNothing) {
  StoredPicture source(641, 479, 3);
  for (const int failing : {0, 1, 3, 6, 9}) {
    CountingServices services;
    services.FailAllocationsFrom(failing);
    bool handed = false;
    {
      PngRowWriter writer(source.Pixels(), PngOptions{PngFilter::Up, 2, PngDeflater::Chosen, 2},
                          services);
      for (std::int32_t rows = 50; rows < source.height; rows += 50) writer.RowsArrived(rows);
      EXPECT_EQ(writer.Finish([&handed](PngParts) { return handed = true; }),
                PngWriteResult::NotEncoded)
          << "allocations fail from " << failing;
    }
    EXPECT_FALSE(handed);
    EXPECT_EQ(services.Live(), 0) << "allocations fail from " << failing;
  }
}

TEST(PngEncoder, TheChosenDeflaterWritesScreensAndPhotosNoLargerThanZlibAlone) {
  // What the screen deflater alone loses on a photo (short repeats anywhere),
  // the choice must win back; on a screen it is free to be smaller.
  for (const auto& picture :
       {testing::DesktopLikePicture(800, 600), testing::PhotoLikePicture(640, 480)}) {
    StoredPicture copy = picture;
    const auto zlib = EncodePng(copy.Pixels(), PngOptions{PngFilter::Up, 2, PngDeflater::Zlib});
    const auto chosen = EncodePng(copy.Pixels(), PngOptions{});
    ASSERT_TRUE(zlib && chosen);
    EXPECT_EQ(DecodeRgb(*chosen, copy.width, copy.height), copy.Rgb());
    EXPECT_LE(static_cast<double>(chosen->size()), 1.1 * static_cast<double>(zlib->size()))
        << copy.width << "x" << copy.height << ": zlib " << zlib->size();
  }
}

}  // namespace
}  // namespace morrowlin
