// SPDX-License-Identifier: MIT
// One frame of a recording as the GIF writer keeps it, and the comparison
// of a new frame with it. The writer takes frames as the screen grab holds
// them: rows of blue, green, red bytes, three a pixel (the 24-bit bitmaps,
// stored bottom-up) or four with the fourth ignored (the 32-bit top-down
// copies of the screen), the top row at `top` and `rowStep` bytes from a row
// to the one below it (negative for bottom-up rows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

enum class GifPixelFormat { Bgr, Bgrx };

constexpr int BytesPerPixel(GifPixelFormat format) { return format == GifPixelFormat::Bgr ? 3 : 4; }

struct GifRows {
  const std::uint8_t* top = nullptr;
  std::ptrdiff_t rowStep = 0;
  GifPixelFormat format = GifPixelFormat::Bgrx;

  const std::uint8_t* Row(std::int32_t y) const {
    return top + static_cast<std::ptrdiff_t>(y) * rowStep;
  }
};

// The pixels as 0x00RRGGBB, rows top to bottom without padding.
class GifFrame {
 public:
  GifFrame() = default;
  // Throws std::bad_alloc (or std::length_error) when there is no room for
  // the pixels.
  GifFrame(std::int32_t width, std::int32_t height);

  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::size_t RowPixels() const { return static_cast<std::size_t>(width_); }
  PixelRect Whole() const { return PixelRect{0, 0, width_, height_}; }

  // The smallest rectangle holding every pixel where `rows` differ from this
  // frame; nothing when they are the same. Reads each row once up to the
  // first difference and, from the end, back to the last: a still screen
  // costs one pass of comparisons.
  std::optional<PixelRect> ChangedRect(const GifRows& rows) const;

  // Takes the pixels of `rect` from the rows, or from another frame of the
  // same size.
  void CopyFrom(const GifRows& rows, const PixelRect& rect);
  void CopyFrom(const GifFrame& other, const PixelRect& rect);

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace morrowlin
