// SPDX-License-Identifier: MIT
// The picture data of one GIF image: palette indices compressed with the
// variable-length LZW the format prescribes (codes of up to 12 bits, the
// table started afresh with a clear code whenever it is full), packed into
// sub-blocks of at most 255 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morrowlin {

inline constexpr int kGifMaxCodeBits = 12;
// The format's floor: a code size of 1 would leave no room for the clear
// and end codes after two colours.
inline constexpr int kGifMinCodeSizeFloor = 2;

// The code size that an image whose colour table holds 2^tableBits entries
// starts with.
constexpr int GifMinCodeSize(int tableBits) {
  return tableBits < kGifMinCodeSizeFloor ? kGifMinCodeSizeFloor : tableBits;
}

// Keeps its string table between images, so that a recording does not
// allocate it for every frame.
class GifLzwEncoder {
 public:
  GifLzwEncoder();

  // Appends the minimum code size byte, the data sub-blocks and the block
  // terminator to `out`. `minCodeSize` from 2 to 8; every index is below
  // 1 << minCodeSize; `count` is at least 1.
  void Encode(const std::uint8_t* indices, std::size_t count, int minCodeSize,
              std::vector<std::uint8_t>& out);

 private:
  void ClearTable();

  // Open addressing over (prefix code, next index) + 1; 0 is a free slot.
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint16_t> codes_;
};

}  // namespace morrowlin
