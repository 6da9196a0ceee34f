// SPDX-License-Identifier: MIT
#include "capture/record/pointer_drawing.h"

#include <algorithm>

namespace morrowlin {

namespace {

constexpr int kBytesPerPixel = 3;  // blue, green, red
constexpr std::uint32_t kFull = 255;
constexpr int kAlphaShift = 24;
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFF;

// One channel of the pointer over one of the screen, by the pointer's alpha.
std::uint8_t Blend(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((over * alpha + under * (kFull - alpha) + kFull / 2) / kFull);
}

}  // namespace

void DrawPointerOver(std::uint8_t* top, std::size_t rowBytes, const PixelRect& region,
                     const PointerPicture& pointer) {
  const auto pixels = static_cast<std::size_t>(std::max(0, pointer.size.width)) *
                      static_cast<std::size_t>(std::max(0, pointer.size.height));
  if (pixels == 0 || pointer.argb.size() != pixels || pointer.inverts.size() != pixels) return;
  // The rows and columns of the pointer that fall inside the region, in
  // 64 bits: a pointer far off the region must not wrap into it.
  const std::int64_t left = std::int64_t{pointer.topLeft.x} - region.x;
  const std::int64_t up = std::int64_t{pointer.topLeft.y} - region.y;
  const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
  const std::int64_t endColumn = std::min<std::int64_t>(pointer.size.width, region.w - left);
  const std::int64_t firstRow = std::max<std::int64_t>(0, -up);
  const std::int64_t endRow = std::min<std::int64_t>(pointer.size.height, region.h - up);
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    std::uint8_t* line = top + static_cast<std::size_t>(up + row) * rowBytes;
    for (std::int64_t column = firstColumn; column < endColumn; ++column) {
      const auto at = static_cast<std::size_t>(row * pointer.size.width + column);
      std::uint8_t* pixel = line + static_cast<std::size_t>(left + column) * kBytesPerPixel;
      if (pointer.inverts[at] != 0) {
        for (int channel = 0; channel < kBytesPerPixel; ++channel) {
          pixel[channel] = static_cast<std::uint8_t>(kFull - pixel[channel]);
        }
        continue;
      }
      const std::uint32_t colour = pointer.argb[at];
      const std::uint32_t alpha = colour >> kAlphaShift;
      if (alpha == 0) continue;
      // Blue is the lowest byte of the colour and the first of the pixel.
      for (int channel = 0; channel < kBytesPerPixel; ++channel) {
        const std::uint32_t over = (colour >> (channel * kChannelBits)) & kChannelMask;
        pixel[channel] = Blend(over, pixel[channel], alpha);
      }
    }
  }
}

}  // namespace morrowlin
