// SPDX-License-Identifier: MIT
#include "capture/picture/dib_run_lengths.h"

#include <algorithm>
#include <cstddef>

namespace morrowlin {

namespace {

// The escapes: a run of no pixels followed by one of these.
constexpr std::uint8_t kEndOfRow = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kSkip = 2;  // followed by the columns and rows to skip
// Literal runs keep the stream in whole 16-bit words.
constexpr std::size_t kWordBytes = 2;

class RowWriter {
 public:
  RowWriter(std::int32_t width, std::int32_t height, const DibPalette& palette,
            std::uint8_t* pixels, std::uint32_t stride)
      : width_(width), height_(height), palette_(palette), pixels_(pixels), stride_(stride) {}

  void Put(unsigned index) {
    if (x_ < width_ && y_ < height_) {
      std::uint8_t* out =
          pixels_ + static_cast<std::size_t>(y_) * stride_ + static_cast<std::size_t>(x_) * 3;
      if (index < palette_.size()) {
        std::copy(palette_[index].begin(), palette_[index].end(), out);
      } else {
        std::fill_n(out, 3, std::uint8_t{0});
      }
    }
    ++x_;
  }
  void EndRow() {
    x_ = 0;
    ++y_;
  }
  void Skip(int columns, int rows) {
    x_ += columns;
    y_ += rows;
  }
  bool Done() const { return y_ >= height_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  const DibPalette& palette_;
  std::uint8_t* pixels_;
  std::uint32_t stride_;
  // 64 bits: runs and skips past the row's end only count on.
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
};

// Pixel `i` of bytes holding `bits`-bit indices, the first in the high half.
unsigned IndexAt(const std::uint8_t* bytes, std::size_t i, int bits) {
  if (bits == 8) return bytes[i];
  const std::uint8_t byte = bytes[i / 2];
  return i % 2 == 0 ? byte >> 4 : byte & 0x0F;  // NOLINT(readability-magic-numbers)
}

}  // namespace

bool ExpandRunLengths(std::span<const std::uint8_t> stream, int bits, std::int32_t width,
                      std::int32_t height, const DibPalette& palette, std::uint8_t* pixels,
                      std::uint32_t stride) {
  RowWriter rows(width, height, palette, pixels, stride);
  std::size_t at = 0;
  while (!rows.Done()) {
    if (stream.size() - at < 2) return false;
    const std::uint8_t count = stream[at];
    const std::uint8_t value = stream[at + 1];
    at += 2;
    if (count > 0) {
      // A run: four-bit pixels alternate between the byte's two halves.
      const std::uint8_t pair[1] = {value};
      for (std::size_t i = 0; i < count; ++i) rows.Put(IndexAt(pair, bits == 8 ? 0 : i % 2, bits));
      continue;
    }
    switch (value) {
      case kEndOfRow:
        rows.EndRow();
        break;
      case kEndOfPicture:
        return true;
      case kSkip:
        if (stream.size() - at < 2) return false;
        rows.Skip(stream[at], stream[at + 1]);
        at += 2;
        break;
      default: {
        // A literal run of `value` pixels, padded to a whole word.
        const std::size_t bytes = bits == 8 ? value : (std::size_t{value} + 1) / 2;
        if (stream.size() - at < bytes) return false;
        for (std::size_t i = 0; i < value; ++i) rows.Put(IndexAt(stream.data() + at, i, bits));
        at += std::min(bytes + bytes % kWordBytes, stream.size() - at);
        break;
      }
    }
  }
  return true;
}

}  // namespace morrowlin
