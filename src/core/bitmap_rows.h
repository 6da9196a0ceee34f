// SPDX-License-Identifier: MIT
// The pixel rows of a 24-bit bitmap file, for the encoders that turn it into
// another format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace morrowlin {

struct BitmapRows {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::size_t stride = 0;                // bytes from one stored row to the next
  const std::uint8_t* stored = nullptr;  // the first stored row: the picture's bottom one

  // Row `y` of the picture counted from the top, as blue, green, red bytes.
  const std::uint8_t* TopDownRow(std::int32_t y) const {
    return stored + static_cast<std::size_t>(height - 1 - y) * stride;
  }
};

// The rows of a bitmap file laid out as BitmapFileHeaders and the rows after
// them; nothing for a file that is not such a bitmap or is shorter than its
// header says. The rows point into `file`.
std::optional<BitmapRows> ReadBitmapRows(const std::vector<std::uint8_t>& file);

}  // namespace morrowlin
