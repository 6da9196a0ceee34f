// SPDX-License-Identifier: MIT
#include "core/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace morrowlin {
namespace {

// A picture with flat runs, edges and noise, so that every filter has work,
// stored as the capture stores it: bottom row first, rows padded to 4 bytes.
struct StoredPicture {
  std::int32_t width;
  std::int32_t height;
  int bytesPerPixel;
  std::size_t stride;
  std::vector<std::uint8_t> bytes;

  StoredPicture(std::int32_t w, std::int32_t h, int bpp)
      : width(w),
        height(h),
        bytesPerPixel(bpp),
        stride((static_cast<std::size_t>(w) * bpp + 3) & ~std::size_t{3}),
        bytes(stride * static_cast<std::size_t>(h), 0xEE) {
    std::uint32_t noise = 7;
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        noise = noise * 1103515245u + 12345u;
        std::uint8_t* p = Pixel(x, y);
        const bool flat = (x / 3 + y / 2) % 3 == 0;
        p[0] = flat ? 200 : static_cast<std::uint8_t>(noise >> 24);
        p[1] = flat ? 30 : static_cast<std::uint8_t>(x * 7 + y);
        p[2] = flat ? 90 : static_cast<std::uint8_t>(noise >> 16);
        if (bpp == 4) p[3] = static_cast<std::uint8_t>(noise >> 8);  // ignored by PNG
      }
    }
  }
  std::uint8_t* Pixel(std::int32_t x, std::int32_t y) {
    return bytes.data() + static_cast<std::size_t>(height - 1 - y) * stride +
           static_cast<std::size_t>(x) * bytesPerPixel;
  }
  PngPixels Pixels() {
    return {width, height, bytesPerPixel, Pixel(0, 0), -static_cast<std::ptrdiff_t>(stride)};
  }
  // Red, green, blue from the top row on, as a PNG decoder gives them.
  std::vector<std::uint8_t> Rgb() {
    std::vector<std::uint8_t> rgb;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t* p = Pixel(x, y);
        rgb.insert(rgb.end(), {p[2], p[1], p[0]});
      }
    }
    return rgb;
  }
};

std::optional<std::vector<std::uint8_t>> DecodeRgb(const std::vector<std::uint8_t>& png,
                                                   std::int32_t width, std::int32_t height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
  const bool shape = image.format == PNG_FORMAT_RGB &&
                     image.width == static_cast<png_uint_32>(width) &&
                     image.height == static_cast<png_uint_32>(height);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  if (!shape || !read) return std::nullopt;
  return rgb;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The file's chunks in order, as type and data.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Chunks(
    const std::vector<std::uint8_t>& png) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(&png[at]);
    std::string type(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                     png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
    chunks.emplace_back(type, std::vector<std::uint8_t>(
                                  png.begin() + static_cast<std::ptrdiff_t>(at) + 8,
                                  png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)));
    at += 12 + length;
  }
  return chunks;
}

TEST(PngEncoder, RoundTripsEveryOptionAndBandCountOnAwkwardShapes) {
  const std::pair<std::int32_t, std::int32_t> shapes[] = {{1, 1}, {1, 17},   {31, 1},
                                                          {7, 5}, {333, 97}, {5, 3}};
  const PngFilter filters[] = {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::PerRow};
  for (const auto& [w, h] : shapes) {
    for (const int bpp : {3, 4}) {
      StoredPicture picture(w, h, bpp);
      for (const PngFilter filter : filters) {
        for (int bands = 1; bands <= kPngMaxBands; ++bands) {
          for (const bool runLength : {false, true}) {
            const PngOptions options{filter, 2, bands, runLength};
            const auto png = EncodePng(picture.Pixels(), options);
            SCOPED_TRACE(::testing::Message() << w << "x" << h << " bpp " << bpp << " filter "
                                              << static_cast<int>(filter) << " bands " << bands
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
  PngPixels topDown = picture.Pixels();
  // The same picture stored top row first.
  std::vector<std::uint8_t> flipped;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    flipped.insert(flipped.end(), picture.Pixel(0, y), picture.Pixel(0, y) + picture.stride);
  }
  topDown.top = flipped.data();
  topDown.rowStep = static_cast<std::ptrdiff_t>(picture.stride);
  EXPECT_EQ(EncodePng(topDown), EncodePng(picture.Pixels()));
}

TEST(PngEncoder, JoinsTheBandsIntoOneStreamThatZlibInflates) {
  StoredPicture picture(301, 211, 4);
  const auto png = EncodePng(picture.Pixels(), PngOptions{PngFilter::Up, 1, 4});
  ASSERT_TRUE(png.has_value());
  std::vector<std::uint8_t> stream;
  for (const auto& [type, data] : Chunks(*png)) {
    if (type == "IDAT") stream.insert(stream.end(), data.begin(), data.end());
  }
  // zlib's own inflate checks the header and the joined Adler-32.
  const std::size_t rowBytes = 1 + 301 * 3;
  std::vector<std::uint8_t> rows(rowBytes * 211 + 1);
  uLongf length = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(rows.data(), &length, stream.data(), static_cast<uLong>(stream.size())),
            Z_OK);
  ASSERT_EQ(length, rowBytes * 211);
  for (std::size_t y = 0; y < 211; ++y) EXPECT_EQ(rows[y * rowBytes], 2) << "row " << y;
}

TEST(PngEncoder, WritesTheKnownChecksumsOfATinyPicture) {
  const std::uint8_t pixel[] = {0x10, 0x20, 0x30};  // blue, green, red
  const auto png = EncodePng(PngPixels{1, 1, 3, pixel, 3}, PngOptions{PngFilter::Up, 1, 1});
  ASSERT_TRUE(png.has_value());
  const auto chunks = Chunks(*png);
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
  EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0);
  EXPECT_EQ(DecodeRgb(*png, 1, 1), (std::vector<std::uint8_t>{0x30, 0x20, 0x10}));
}

TEST(PngEncoder, RefusesWhatIsNoPicture) {
  const std::uint8_t pixel[4] = {};
  for (const PngPixels& pixels :
       {PngPixels{0, 1, 3, pixel, 3}, PngPixels{1, 0, 3, pixel, 3}, PngPixels{1, 1, 2, pixel, 3},
        PngPixels{1, 1, 3, nullptr, 3}, PngPixels{-1, 1, 3, pixel, 3}}) {
    EXPECT_FALSE(EncodePng(pixels).has_value());
  }
}

TEST(PngEncoder, GivesASmallPictureOneBandAndALargeOneAtMostOnePerCore) {
  const std::uint8_t pixel[3] = {};
  EXPECT_EQ(PngBandCount(PngPixels{64, 64, 3, pixel, 0}, {}), 1);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int large = PngBandCount(PngPixels{1920, 1080, 3, pixel, 0}, {});
  EXPECT_EQ(large, std::min(cores, kPngMaxBands));
  EXPECT_EQ(PngBandCount(PngPixels{5, 3, 3, pixel, 0}, PngOptions{PngFilter::Up, 1, 4}), 3);
}

// Services that fail the n-th call of one kind, counting from 0, on any
// band's thread.
class FailingServices : public PngEncoderServices {
 public:
  enum class Kind { Allocation, Deflate, Thread };
  FailingServices(Kind kind, int failing) : kind_(kind), failing_(failing) {}

  void* Allocate(std::size_t bytes) noexcept override {
    if (Fails(Kind::Allocation)) return nullptr;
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
  bool Fails(Kind kind) { return kind == kind_ && calls_.fetch_add(1) == failing_; }
  Kind kind_;
  int failing_;
  std::atomic<int> calls_{0};
  std::atomic<int> live_{0};
};

TEST(PngEncoder, AFailedAllocationOrDeflateAnywhereGivesNothingAndLeaksNothing) {
  StoredPicture picture(700, 500, 3);  // several output pieces per band
  const PngOptions options{PngFilter::Up, 1, 3};
  for (const auto kind : {FailingServices::Kind::Allocation, FailingServices::Kind::Deflate}) {
    FailingServices counting(kind, -1);
    ASSERT_TRUE(EncodePng(picture.Pixels(), options, counting).has_value());
    const int calls = counting.Calls();
    ASSERT_GT(calls, 3);
    // Every allocation; deflate's first calls, its last (the final flushes)
    // and a sample between.
    std::vector<int> failings;
    for (int failing = 0; failing < calls; failing += failing < 8 ? 1 : std::max(1, calls / 24)) {
      failings.push_back(failing);
    }
    for (int failing = std::max(0, calls - 4); failing < calls; ++failing)
      failings.push_back(failing);
    for (const int failing : failings) {
      FailingServices services(kind, failing);
      EXPECT_FALSE(EncodePng(picture.Pixels(), options, services).has_value())
          << "call " << failing << " of kind " << static_cast<int>(kind);
      EXPECT_EQ(services.Live(), 0);
    }
  }
}

TEST(PngEncoder, ABandWhoseThreadCannotStartRunsHereForTheSameFile) {
  StoredPicture picture(400, 300, 4);
  const PngOptions options{PngFilter::PerRow, 2, 4};
  const auto threaded = EncodePng(picture.Pixels(), options);
  ASSERT_TRUE(threaded.has_value());
  for (int failing = 0; failing < 3; ++failing) {
    FailingServices services(FailingServices::Kind::Thread, failing);
    EXPECT_EQ(EncodePng(picture.Pixels(), options, services), threaded) << "thread " << failing;
  }
}

TEST(PngEncoder, HandsTheFileOnInItsPiecesWhichTogetherAreTheWholeFile) {
  StoredPicture picture(700, 500, 3);  // several output pieces per band
  const PngOptions options{PngFilter::Up, 1, 3};
  std::vector<std::uint8_t> joined;
  std::size_t partCount = 0;
  const auto sink = [&](PngParts parts) {
    for (const auto part : parts) {
      ++partCount;
      joined.insert(joined.end(), part.begin(), part.end());
    }
    return true;
  };
  ASSERT_EQ(WritePng(picture.Pixels(), options, sink), PngWriteResult::Written);
  EXPECT_EQ(DecodeRgb(joined, 700, 500), picture.Rgb()) << "every chunk's CRC checked";
  EXPECT_GT(partCount, 3u + 7u) << "the fixed parts and the pieces of three bands";
  // One IDAT chunk, as the joined file has it: the parts change no byte.
  std::size_t idats = 0;
  for (const auto& chunk : Chunks(joined)) idats += chunk.first == "IDAT" ? 1 : 0;
  EXPECT_EQ(idats, 1u);
  EXPECT_EQ(EncodePng(picture.Pixels(), options), joined);

  EXPECT_EQ(WritePng(picture.Pixels(), options, [](PngParts) { return false; }),
            PngWriteResult::NotWritten);
  FailingServices failing(FailingServices::Kind::Deflate, 0);
  bool handed = false;
  EXPECT_EQ(
      WritePng(picture.Pixels(), options, failing, [&handed](PngParts) { return handed = true; }),
      PngWriteResult::NotEncoded);
  EXPECT_FALSE(handed) << "nothing to write when the encoding failed";
}

}  // namespace
}  // namespace morrowlin
