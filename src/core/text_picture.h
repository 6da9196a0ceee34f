// SPDX-License-Identifier: MIT
// The picture the text engine is handed: its sizes checked before a byte is
// read, then turned into the grey levels the engine reads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace morrowlin {

// The engine keeps coordinates in 16 bits.
inline constexpr std::int32_t kMaxTextPictureSide = 32767;

struct TextPictureLayout {
  const std::uint8_t* pixels = nullptr;  // the top row first
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;         // bytes from one row to the next
  std::int32_t bytesPerPixel = 0;  // 3: blue, green, red; 4: the same and a byte ignored
};

// Why the rows cannot be read as `layout` says, for the log; empty when
// they can.
std::string_view TextPictureFault(const TextPictureLayout& layout);

struct GreyPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> levels;  // width bytes a row, the top row first
};

// The grey level of each pixel, (77 red + 150 green + 29 blue) / 256
// rounded (the weights of ITU-R BT.601 in 256ths, adding up to 256 so that
// white stays 255). Only for a layout without a fault.
GreyPicture ToGrey(const TextPictureLayout& layout);

}  // namespace morrowlin
