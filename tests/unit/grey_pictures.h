// SPDX-License-Identifier: MIT
// Grey pictures for the text rules' tests: a blank page and blocks of ink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text_picture.h"

namespace morrowlin::test_pictures {

inline GreyPicture Blank(std::int32_t width, std::int32_t height, std::uint8_t level) {
  return {width, height,
          std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, level)};
}

inline void Fill(GreyPicture& picture, int x, int y, int w, int h, std::uint8_t level) {
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      picture.levels[static_cast<std::size_t>(row) * picture.width + column] = level;
    }
  }
}

}  // namespace morrowlin::test_pictures
