// SPDX-License-Identifier: MIT
#include "core/gif_palette.h"

#include <algorithm>

namespace morrowlin {

namespace {

// A transparent pixel's index while the colours are still being counted:
// beyond every colour's, since at most kGifMaxColours - 1 are kept then.
constexpr std::uint8_t kTransparentMark = kGifMaxColours - 1;
// Above every colour's 24 bits.
constexpr std::uint32_t kNoColour = 0xFFFFFFFFU;

}  // namespace

bool IndexExactly(const GifRegion& region, GifColourMap& map, std::vector<std::uint8_t>& indices,
                  GifPalette& palette) {
  const auto most = static_cast<std::uint32_t>(region.MostColours());
  const auto width = static_cast<std::size_t>(region.rect.w);
  const auto height = static_cast<std::size_t>(region.rect.h);
  const std::size_t offset = static_cast<std::size_t>(region.rect.y) * region.rowPixels +
                             static_cast<std::size_t>(region.rect.x);
  indices.resize(width * height);
  map.Clear(most + 1);
  bool anyTransparent = false;
  std::uint32_t count = 0;
  // Screens repeat a colour along a row: the last one found is checked
  // before the map.
  std::uint32_t lastColour = kNoColour;
  std::uint8_t lastIndex = 0;
  std::uint8_t* out = indices.data();
  const std::uint8_t* transparent = region.transparent;
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint32_t* row = region.current + offset + y * region.rowPixels;
    for (std::size_t x = 0; x < width; ++x, ++out) {
      if (transparent && *transparent++) {
        *out = kTransparentMark;
        anyTransparent = true;
        continue;
      }
      const std::uint32_t colour = row[x];
      if (colour != lastColour) {
        bool inserted = false;
        const std::uint32_t index = map.Find(colour, count, inserted);
        if (inserted) {
          if (count == most) return false;
          palette.colours[count] = colour;
          ++count;
        }
        lastColour = colour;
        lastIndex = static_cast<std::uint8_t>(index);
      }
      *out = lastIndex;
    }
  }
  palette.count = static_cast<int>(count);
  palette.transparentIndex = -1;
  if (anyTransparent) {
    // The transparent entry follows the colours, so that the table stays
    // as small as they allow.
    palette.transparentIndex = static_cast<int>(count);
    palette.colours[count] = 0;
    palette.count = static_cast<int>(count) + 1;
    if (count != kTransparentMark) {
      std::replace(indices.begin(), indices.end(), kTransparentMark,
                   static_cast<std::uint8_t>(count));
    }
  }
  return true;
}

int GifTableBits(int entries) {
  int bits = 1;
  while ((1 << bits) < entries) ++bits;
  return bits;
}

}  // namespace morrowlin
