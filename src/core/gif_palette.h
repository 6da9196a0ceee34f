// SPDX-License-Identifier: MIT
// The colours of one GIF image and its pixels as indices into them. Colours
// are 0x00RRGGBB throughout the writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/gif_colour_map.h"
#include "core/pixel_types.h"

namespace morrowlin {

inline constexpr int kGifMaxColours = 256;

struct GifPalette {
  std::array<std::uint32_t, kGifMaxColours> colours{};
  int count = 0;              // entries in use, the transparent one included
  int transparentIndex = -1;  // -1: no pixel is transparent
};

// The part of a frame one image covers, and which of its pixels are left
// transparent (core/gif_transparency.h) so that the image before shows
// through.
struct GifRegion {
  const std::uint32_t* current = nullptr;  // the frame's top-left pixel
  std::size_t rowPixels = 0;               // from a row to the next
  PixelRect rect;
  // One byte a pixel of `rect`, non-zero where it is transparent; nullptr
  // when none is.
  const std::uint8_t* transparent = nullptr;

  bool MayBeTransparent() const { return transparent != nullptr; }
  // The most colours the image can keep exactly: one entry goes to
  // transparency when a pixel may need it.
  int MostColours() const { return MayBeTransparent() ? kGifMaxColours - 1 : kGifMaxColours; }
};

// The region's pixels as indices (rect.w * rect.h, rows top to bottom) into
// a palette of exactly its colours, in the order they first appear, the
// transparent entry last; false, with `indices` and `palette` undefined,
// when it has more colours than MostColours().
bool IndexExactly(const GifRegion& region, GifColourMap& map, std::vector<std::uint8_t>& indices,
                  GifPalette& palette);

// The number of bits a colour table for `entries` colours needs: the
// format's tables hold 2, 4, ... 256 entries.
int GifTableBits(int entries);

}  // namespace morrowlin
