// SPDX-License-Identifier: MIT
// The long capture's joining over any run of takes: cut from a long page of
// few kinds of row (so that takes share rows, repeat and go blank), with a
// scrollbar thumb at a place of the input's choosing, or made of the input's
// bytes, or of another size now and then. It never reads outside a take,
// never passes its limits, never adds after it stopped, and the picture is
// as tall as the feeds said they made it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/long_stitcher.h"

namespace {

using morrowlin::LongFeed;
using morrowlin::LongStep;
using morrowlin::LongTake;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::int32_t kPageRows = 512;
constexpr int kRowKinds = 8;

void Fail() { std::abort(); }

// What the last reads saw, so that they are not left out.
volatile std::uint8_t gRead = 0;

// A take of `width` x `height` in its own buffer, four bytes top-down or
// three bottom-up with rows padded to four bytes, as the program meets them.
struct Take {
  std::vector<std::uint8_t> bytes;
  LongTake view;
};

Take MakeTake(std::int32_t width, std::int32_t height, int bytesPerPixel,
              const std::vector<std::uint8_t>& rowKinds, std::int32_t position, Input& input,
              bool fromInput) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  const std::size_t stride = (rowBytes + 3) & ~std::size_t{3};
  Take take;
  take.bytes.resize(stride * static_cast<std::size_t>(height));
  const std::int32_t thumb = input.Byte() % (height + 1);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = take.bytes.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t kind = rowKinds[static_cast<std::size_t>((position + y) % kPageRows)];
    for (std::size_t i = 0; i < rowBytes; ++i) {
      row[i] = fromInput ? input.Byte() : static_cast<std::uint8_t>(kind * 37 + (kind ? i : 0));
    }
    // The rightmost pixel is the scrollbar: thumb from `thumb` on.
    if (y >= thumb) row[rowBytes - static_cast<std::size_t>(bytesPerPixel)] ^= 0x80;
  }
  const bool bottomUp = bytesPerPixel == 3;
  take.view = {
      width, height, bytesPerPixel,
      take.bytes.data() + (bottomUp ? stride * static_cast<std::size_t>(height - 1) : 0),
      bottomUp ? -static_cast<std::ptrdiff_t>(stride) : static_cast<std::ptrdiff_t>(stride)};
  return take;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::int32_t width = 1 + input.Byte() % 64;
  const std::int32_t height = 1 + input.Byte() % 64;
  const int bytesPerPixel = (input.Byte() & 1) ? 4 : 3;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  morrowlin::LongCaptureLimits limits;
  limits.maxHeight = static_cast<std::int32_t>(input.Byte()) * 4;
  limits.maxBytes = rowBytes * (input.Byte() * std::uint64_t{6});
  // Most pages are a run of a few kinds of row; row kind 0 is blank.
  std::vector<std::uint8_t> rowKinds(kPageRows);
  const std::uint8_t seed = input.Byte();
  for (std::int32_t r = 0; r < kPageRows; ++r) {
    rowKinds[static_cast<std::size_t>(r)] =
        static_cast<std::uint8_t>(((r * (seed | 1)) >> (seed & 3)) % kRowKinds);
  }
  for (int i = 0; i < kRowKinds * 2; ++i) {
    rowKinds[input.Byte() % kPageRows] = input.Byte() % kRowKinds;
  }

  morrowlin::LongStitcher stitcher(width, height, bytesPerPixel, limits);
  std::int64_t added = 0;
  bool stopped = false;
  LongStep stoppedBy = LongStep::Added;
  std::int32_t position = 0;
  while (!input.Empty()) {
    const std::uint8_t command = input.Byte();
    position = (position + static_cast<std::int8_t>(input.Byte()) + kPageRows) % kPageRows;
    const bool fromInput = (command & 0x0F) == 0;
    const bool otherSize = (command & 0xF0) == 0xF0;
    Take take = MakeTake(width, height, bytesPerPixel, rowKinds, position, input, fromInput);
    if (otherSize) take.view.height = height + 1;
    const LongFeed feed = stitcher.Feed(take.view);

    if (feed.addedRows < 0 || (feed.step != LongStep::Added && feed.addedRows != 0)) Fail();
    if (stopped && (feed.step != stoppedBy || feed.addedRows != 0)) Fail();
    if (otherSize && feed.step != LongStep::WrongTake && !stopped) Fail();
    if (feed.step == LongStep::Gap || feed.step == LongStep::Limit ||
        feed.step == LongStep::NoMemory) {
      stopped = true;
      stoppedBy = feed.step;
    }
    added += feed.addedRows;
    if (stitcher.Height() != added || stitcher.Stopped() != stopped) Fail();
    if (added > limits.maxHeight ||
        static_cast<std::uint64_t>(added) * rowBytes > limits.maxBytes) {
      Fail();
    }
  }

  const morrowlin::PixelStrips picture = std::move(stitcher).Finish();
  if (picture.Height() != added) Fail();
  // Every row is there to be read (the sanitizer watches the reads).
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    gRead = static_cast<std::uint8_t>(gRead + row[0] + row[rowBytes - 1]);
  }
  return 0;
}
