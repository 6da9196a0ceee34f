// SPDX-License-Identifier: MIT
// The colours of an image with more colours than a GIF table holds: a
// palette chosen by median cut, each pixel given the nearest of its colours,
// without dithering (a dithered screen would change everywhere from frame to
// frame and defeat the cropping to what changed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/gif_colour_map.h"
#include "core/gif_palette.h"

namespace morrowlin {

// Holds its work space between frames; memory grows with the colours of the
// largest image, at most a few megabytes.
class GifQuantiser {
 public:
  // The region's pixels as indices into at most region.MostColours() colours
  // chosen from the pixels that are not transparent, the transparent entry
  // last; same layout as IndexExactly.
  void Index(const GifRegion& region, std::vector<std::uint8_t>& indices, GifPalette& palette);

 private:
  // A colour the median cut works on: one exact colour of the image, or,
  // when the image has too many, all its colours in one bin of 5 bits a
  // channel.
  struct Entry {
    std::uint8_t channel[3] = {};  // red, green, blue: the colour, or the bin's mean
    std::uint64_t count = 0;
    std::uint64_t sum[3] = {};
  };
  struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    int longest = 0;  // the channel over which its entries spread most
    int range = 0;    // how far they spread over it
  };

  bool CollectExact(const GifRegion& region);
  void CollectBins(const GifRegion& region);
  void CutPalette(int most, GifPalette& palette);
  Box Measure(std::size_t begin, std::size_t end) const;
  // Whether any pixel was left transparent.
  bool MapPixels(const GifRegion& region, int transparentIndex, std::vector<std::uint8_t>& indices);

  // Colour (or bin) -> entry while the colours are collected, then ->
  // palette index.
  GifColourMap exact_;
  bool binned_ = false;
  std::vector<std::uint32_t> binIndex_;
  std::vector<Entry> entries_;
  std::vector<Box> boxes_;
};

}  // namespace morrowlin
