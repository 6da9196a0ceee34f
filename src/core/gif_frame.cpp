// SPDX-License-Identifier: MIT
#include "core/gif_frame.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace morrowlin {

namespace {

// Masks away the fourth byte of a four-byte pixel, so a loaded pixel compares equal to the stored
// 0x00RRGGBB whatever that byte holds.
constexpr std::uint32_t kColourBits = 0x00FFFFFFU;
// Pixels compared together before the answer is looked at, so that the
// compiler can compare them side by side.
constexpr std::size_t kChunk = 8;

template <int kBytes>
std::uint32_t Load(const std::uint8_t* pixel) {
  // On a little-endian machine the bytes blue, green, red, x read as one word are already
  // 0xXXRRGGBB. Three-byte pixels, and any other byte order, are built byte by byte with blue
  // lowest: bytes 10, 20, 30 give 0x001E140A.
  if constexpr (std::endian::native == std::endian::little && kBytes == 4) {
    std::uint32_t value = 0;
    std::memcpy(&value, pixel, sizeof value);
    return value & kColourBits;
  } else {
    return std::uint32_t{pixel[0]} | std::uint32_t{pixel[1]} << 8 | std::uint32_t{pixel[2]} << 16;
  }
}

// The first x in [from, to) where the row differs from `own`; `to` when none.
template <int kBytes>
std::size_t FirstDifference(const std::uint8_t* row, const std::uint32_t* own, std::size_t from,
                            std::size_t to) {
  std::size_t x = from;
  // The eight XORs are ORed together, so there is one branch per chunk. A differing chunk breaks
  // with `x` at its start, and the loop below rescans from there to the exact pixel; it also
  // covers a tail shorter than a chunk. Example: to 20, difference at 13: chunk 0..7 is equal,
  // chunk 8..15 breaks at 8, and the loop returns 13.
  for (; x + kChunk <= to; x += kChunk) {
    std::uint32_t differ = 0;
    for (std::size_t k = 0; k < kChunk; ++k) {
      differ |= Load<kBytes>(row + (x + k) * kBytes) ^ own[x + k];
    }
    if (differ != 0) break;
  }
  for (; x < to; ++x) {
    if (Load<kBytes>(row + x * kBytes) != own[x]) return x;
  }
  return to;
}

// The last x in [from, to) where the row differs, knowing that it does at
// `from`.
template <int kBytes>
std::size_t LastDifference(const std::uint8_t* row, const std::uint32_t* own, std::size_t from,
                           std::size_t to) {
  std::size_t x = to;
  // A chunk covers x-8..x-1 and is compared only while all of it lies above `from`. Because `from`
  // is known to differ, the loop below returns at `from` at the latest.
  while (x > from + kChunk) {
    std::uint32_t differ = 0;
    for (std::size_t k = 1; k <= kChunk; ++k) {
      differ |= Load<kBytes>(row + (x - k) * kBytes) ^ own[x - k];
    }
    if (differ != 0) break;
    x -= kChunk;
  }
  while (x > from) {
    --x;
    if (Load<kBytes>(row + x * kBytes) != own[x]) return x;
  }
  return from;
}

template <int kBytes>
std::optional<PixelRect> ChangedRectOf(const GifRows& rows, const std::uint32_t* pixels,
                                       std::int32_t width, std::int32_t height) {
  const auto w = static_cast<std::size_t>(width);
  // `left` starts past every column and `right` (exclusive) at zero, so the first differing row
  // sets both; `top` stays -1 until some row differs.
  std::size_t left = w;
  std::size_t right = 0;
  std::int32_t top = -1;
  std::int32_t bottom = -1;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = rows.Row(y);
    const std::uint32_t* own = pixels + static_cast<std::size_t>(y) * w;
    const std::size_t first = FirstDifference<kBytes>(row, own, 0, w);
    if (first == w) continue;
    const std::size_t last = LastDifference<kBytes>(row, own, first, w);
    left = std::min(left, first);
    // Example: row 3 differs in columns 4..9 and row 5 in 2..6: left 2, right 10, giving {2, 3, 8,
    // 3}.
    right = std::max(right, last + 1);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return std::nullopt;
  return PixelRect{static_cast<std::int32_t>(left), top, static_cast<std::int32_t>(right - left),
                   bottom - top + 1};
}

template <int kBytes>
void CopyRows(const GifRows& rows, const PixelRect& rect, std::uint32_t* pixels,
              std::size_t rowPixels) {
  // Only `rect` is converted and written; it must lie inside both the frame and the rows, since
  // nothing is clipped.
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    const std::uint8_t* row = rows.Row(y);
    std::uint32_t* own = pixels + static_cast<std::size_t>(y) * rowPixels;
    for (std::int32_t x = rect.x; x < rect.x + rect.w; ++x) {
      own[x] = Load<kBytes>(row + static_cast<std::size_t>(x) * kBytes);
    }
  }
}

}  // namespace

// The vector value-initialises every pixel to zero.
GifFrame::GifFrame(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// Any format other than Bgr is read as four bytes a pixel.
std::optional<PixelRect> GifFrame::ChangedRect(const GifRows& rows) const {
  if (rows.format == GifPixelFormat::Bgr) return ChangedRectOf<3>(rows, Pixels(), width_, height_);
  return ChangedRectOf<4>(rows, Pixels(), width_, height_);
}

void GifFrame::CopyFrom(const GifRows& rows, const PixelRect& rect) {
  if (rows.format == GifPixelFormat::Bgr) {
    CopyRows<3>(rows, rect, pixels_.data(), RowPixels());
  } else {
    CopyRows<4>(rows, rect, pixels_.data(), RowPixels());
  }
}

void GifFrame::CopyFrom(const GifFrame& other, const PixelRect& rect) {
  // Both frames are indexed with this frame's RowPixels(), so `other` must have the same width.
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    const std::size_t at =
        static_cast<std::size_t>(y) * RowPixels() + static_cast<std::size_t>(rect.x);
    std::copy_n(other.pixels_.begin() + static_cast<std::ptrdiff_t>(at), rect.w,
                pixels_.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace morrowlin
