// SPDX-License-Identifier: MIT
// One PNG scanline made from a captured row: the blue, green, red (and
// unused) bytes turned into red, green, blue and filtered in the same pass,
// so that no converted copy of the picture is ever made.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/png_encoder.h"

namespace morrowlin::png_detail {

// PNG's filter type bytes.
inline constexpr std::uint8_t kFilterNone = 0;
inline constexpr std::uint8_t kFilterSub = 1;
inline constexpr std::uint8_t kFilterUp = 2;

// Writes the filter byte and 3 * width filtered bytes to `out`. `above` is
// the captured row above, or nullptr for the first row (PNG takes zeros).
template <int BytesPerPixel>
void WriteSub(const std::uint8_t* row, std::int32_t width, std::uint8_t* out) {
  out[0] = kFilterSub;
  std::uint8_t r = 0, g = 0, b = 0;
  for (std::int32_t x = 0; x < width; ++x, row += BytesPerPixel, out += 3) {
    out[1] = static_cast<std::uint8_t>(row[2] - r);
    out[2] = static_cast<std::uint8_t>(row[1] - g);
    out[3] = static_cast<std::uint8_t>(row[0] - b);
    r = row[2], g = row[1], b = row[0];
  }
}

template <int BytesPerPixel>
void WriteUp(const std::uint8_t* row, const std::uint8_t* above, std::int32_t width,
             std::uint8_t* out) {
  out[0] = kFilterUp;
  if (!above) {
    for (std::int32_t x = 0; x < width; ++x, row += BytesPerPixel, out += 3) {
      out[1] = row[2], out[2] = row[1], out[3] = row[0];
    }
    return;
  }
  for (std::int32_t x = 0; x < width; ++x, row += BytesPerPixel, above += BytesPerPixel, out += 3) {
    out[1] = static_cast<std::uint8_t>(row[2] - above[2]);
    out[2] = static_cast<std::uint8_t>(row[1] - above[1]);
    out[3] = static_cast<std::uint8_t>(row[0] - above[0]);
  }
}

template <int BytesPerPixel>
void WriteNone(const std::uint8_t* row, std::int32_t width, std::uint8_t* out) {
  out[0] = kFilterNone;
  for (std::int32_t x = 0; x < width; ++x, row += BytesPerPixel, out += 3) {
    out[1] = row[2], out[2] = row[1], out[3] = row[0];
  }
}

// The usual estimate of how well a filtered row compresses (the sum of its
// bytes taken as signed), over every fourth pixel: enough to tell a row of
// horizontal runs from one of vertical ones at a fraction of the cost.
template <int BytesPerPixel>
bool SubLooksSmaller(const std::uint8_t* row, const std::uint8_t* above, std::int32_t width) {
  if (!above) return true;
  constexpr std::int32_t kStep = 4;
  long sub = 0, up = 0;
  for (std::int32_t x = 1; x < width; x += kStep) {
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * BytesPerPixel;
    const std::uint8_t* a = above + static_cast<std::ptrdiff_t>(x) * BytesPerPixel;
    for (int c = 0; c < 3; ++c) {
      sub += std::abs(static_cast<std::int8_t>(p[c] - p[c - BytesPerPixel]));
      up += std::abs(static_cast<std::int8_t>(p[c] - a[c]));
    }
  }
  return sub < up;
}

template <int BytesPerPixel>
void WriteFilteredRow(PngFilter filter, const std::uint8_t* row, const std::uint8_t* above,
                      std::int32_t width, std::uint8_t* out) {
  switch (filter) {
    case PngFilter::None:
      WriteNone<BytesPerPixel>(row, width, out);
      return;
    case PngFilter::Sub:
      WriteSub<BytesPerPixel>(row, width, out);
      return;
    case PngFilter::Up:
      WriteUp<BytesPerPixel>(row, above, width, out);
      return;
    case PngFilter::PerRow:
      if (SubLooksSmaller<BytesPerPixel>(row, above, width)) {
        WriteSub<BytesPerPixel>(row, width, out);
      } else {
        WriteUp<BytesPerPixel>(row, above, width, out);
      }
      return;
  }
}

}  // namespace morrowlin::png_detail
