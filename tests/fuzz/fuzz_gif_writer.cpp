// SPDX-License-Identifier: MIT
// Short recordings of small frames, made from the input: the GIF writer's
// file always reads back (by giflib and by the tests' strict reading of its
// blocks and codes), shows one image for each run of equal frames, each
// exactly as the frame was when the recording has at most 255 colours, and
// its delays add up to the recording's time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../unit/gif_decode.h"
#include "core/gif_delays.h"
#include "core/gif_writer.h"

namespace {

using morrowlin::GifPixelFormat;
using morrowlin::GifWriter;
using morrowlin::GifWriterOptions;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t Word() { return std::uint32_t{Byte()} | std::uint32_t{Byte()} << 8; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class MemorySink : public morrowlin::GifSink {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    file.insert(file.end(), bytes, bytes + size);
    return true;
  }
  std::vector<std::uint8_t> file;
};

using Pixels = std::vector<std::uint32_t>;

// The frame as the writer is given it: top-down four bytes a pixel with
// `filler` in the ignored one, or bottom-up three bytes a pixel in rows
// padded to four bytes. Returns the top row and the step to the next.
const std::uint8_t* Lay(const Pixels& frame, int width, int height, GifPixelFormat format,
                        std::uint8_t filler, std::vector<std::uint8_t>& rows,
                        std::ptrdiff_t& step) {
  const int bytes = format == GifPixelFormat::Bgr ? 3 : 4;
  const std::size_t stride = (static_cast<std::size_t>(width) * bytes + 3) & ~std::size_t{3};
  rows.assign(stride * static_cast<std::size_t>(height), filler);
  for (int y = 0; y < height; ++y) {
    const int stored = format == GifPixelFormat::Bgr ? height - 1 - y : y;
    std::uint8_t* row = rows.data() + static_cast<std::size_t>(stored) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = frame[static_cast<std::size_t>(y) * width + x];
      row[x * bytes] = static_cast<std::uint8_t>(p);
      row[x * bytes + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * bytes + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  if (format == GifPixelFormat::Bgr) {
    step = -static_cast<std::ptrdiff_t>(stride);
    return rows.data() + static_cast<std::size_t>(height - 1) * stride;
  }
  step = static_cast<std::ptrdiff_t>(stride);
  return rows.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kLargestSide = 24;
  constexpr int kMostFrames = 12;
  constexpr int kMostExactColours = 255;
  Input in(data, size);
  const int width = 1 + in.Byte() % kLargestSide;
  const int height = 1 + in.Byte() % kLargestSide;
  const std::uint8_t flags = in.Byte();
  const GifPixelFormat format = flags & 1 ? GifPixelFormat::Bgr : GifPixelFormat::Bgrx;
  const GifWriterOptions options{(flags & 2) == 0, (flags & 4) == 0};
  // Up to 255 colours, or, now and then, over a thousand.
  const int colourCount =
      flags & 8 ? 256 + static_cast<int>(in.Word() % 1024) : 1 + in.Byte() % 255;
  std::vector<std::uint32_t> colours(static_cast<std::size_t>(colourCount));
  std::uint32_t seed = in.Word() * 2654435761U + 1;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    seed = seed * 1103515245U + 12345U;
    // Distinct: the index in the low bits, the rest from the seed.
    colours[i] = ((seed >> 8) & 0xFFF000) | static_cast<std::uint32_t>(i);
  }

  MemorySink sink;
  GifWriter writer(sink, width, height, format, options);
  Pixels frame(static_cast<std::size_t>(width) * height, colours[0]);
  std::vector<Pixels> runs;
  std::vector<std::uint8_t> rows;
  std::int64_t time = 0;
  std::int64_t start = 0;
  std::int64_t last = 0;
  for (int f = 0; f < kMostFrames && (f == 0 || !in.Empty()); ++f) {
    // A frame may come 80 ms before the one before; its time is then that one's.
    time += (static_cast<int>(in.Byte()) - 16) * 5;
    const int changes = in.Byte() % 6;
    for (int k = 0; k < changes; ++k) {
      const int x = in.Byte() % width;
      const int y = in.Byte() % height;
      const int w = 1 + in.Byte() % (width - x);
      const int h = 1 + in.Byte() % (height - y);
      const bool noisy = in.Byte() & 1;
      const std::uint32_t base = in.Word();
      for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
          const std::uint32_t pick =
              noisy ? base + static_cast<std::uint32_t>(xx * 7 + yy * 13) : base;
          frame[static_cast<std::size_t>(yy) * width + xx] = colours[pick % colours.size()];
        }
      }
    }
    std::ptrdiff_t step = 0;
    const std::uint8_t* top = Lay(frame, width, height, format, in.Byte(), rows, step);
    if (!writer.AddFrame(top, step, time)) std::abort();
    if (f == 0) start = last = time;
    last = std::max(last, time);
    if (runs.empty() || runs.back() != frame) runs.push_back(frame);
  }
  const std::int64_t end = std::max(last, time + in.Byte() * 3);
  if (!writer.Finish(end)) std::abort();

  const auto gif = morrowlin::testing::DecodeGif(sink.file);
  if (!gif || gif->width != width || gif->height != height || !gif->loopsForever) std::abort();
  if (gif->screens.size() != runs.size()) std::abort();
  std::int64_t ticks = 0;
  for (const auto& image : gif->images) {
    if (image.delay < morrowlin::kGifShortestDelay || image.disposal != 1) std::abort();
    ticks += image.delay;
  }
  // The running time rounded, more only by what too short frames were given.
  const std::int64_t recorded = (end - start + 5) / 10;
  if (ticks < recorded ||
      ticks > recorded + morrowlin::kGifShortestDelay * static_cast<std::int64_t>(runs.size())) {
    std::abort();
  }
  if (colourCount <= kMostExactColours) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (gif->screens[i] != runs[i]) std::abort();
    }
  }
  return 0;
}
