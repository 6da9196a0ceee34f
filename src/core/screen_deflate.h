// SPDX-License-Identifier: MIT
// A deflater made for filtered screen rows: it looks for repeats only where
// a screen has them (the byte and the pixel before, and the same place in
// the row above) instead of searching a window, and codes what it finds
// with Huffman codes built for each block. What it writes is plain deflate,
// which any inflater reads; on a screen it is about twice as fast as zlib's
// level 2 for a file as small or smaller, on a photo it writes a sixth more
// than zlib does, and it stores noise as it is, four times as fast.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morrowlin {

// What the deflater works in besides the output: a token for each input byte
// of a block at most. Its size is ScreenDeflateScratch::kBytes.
struct ScreenDeflateScratch {
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
  static constexpr std::size_t kBytes = kBlockBytes * sizeof(std::uint32_t);
  std::uint32_t* tokens = nullptr;
};

// The most ScreenDeflate writes for `bytes` of input: no block is ever
// larger than its bytes stored as they are.
std::size_t ScreenDeflateBound(std::size_t bytes);

// Deflates `bytes` bytes at `input` as raw deflate blocks to `out` (room for
// ScreenDeflateBound(bytes)) and returns how many bytes it wrote. The
// `history` bytes before `input` are what the stream held just before it, so
// that repeats of them are found; `rowBytes` is the length of a filtered row
// (0: no row above to look at). The blocks end on a byte: with the final
// block when `last`, otherwise with an empty stored block, as zlib's sync
// flush ends them, so that more of the stream can follow.
std::size_t ScreenDeflate(const std::uint8_t* input, std::size_t history, std::size_t bytes,
                          std::size_t rowBytes, bool last, std::uint8_t* out,
                          const ScreenDeflateScratch& scratch);

}  // namespace morrowlin
