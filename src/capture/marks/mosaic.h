// SPDX-License-Identifier: MIT
// A mosaic: an area of the frozen picture in square blocks, each the mean
// colour of the pixels under it, so that what was written there cannot be
// read back.
#pragma once

#include <vector>

#include "core/colour.h"
#include "core/pixel_types.h"
#include "platform/drawing.h"

namespace morrowlin {

struct MosaicBlock {
  PixelRect rect;
  Colour colour;
  friend bool operator==(const MosaicBlock&, const MosaicBlock&) = default;
};

// The blocks covering `area` (desktop coordinates) of `frozen`, row by row
// from its top-left in squares of `block` pixels; those along the right and
// bottom edges, and where the area leaves the picture, are cut to what lies
// in both. Each colour is the rounded mean of the pixels the block covers.
std::vector<MosaicBlock> MosaicBlocks(const PixelView& frozen, const PixelRect& area, int block);

}  // namespace morrowlin
