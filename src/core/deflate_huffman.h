// SPDX-License-Identifier: MIT
// The Huffman codes of a deflate block made by the program's own deflater:
// code lengths limited to what the format allows, built from the counts of
// the symbols the block uses, and the codes those lengths stand for.
#pragma once

#include <cstdint>
#include <span>

namespace morrowlin::deflate {

// The longest code of the literal/length and distance alphabets, and of the
// alphabet the code lengths themselves are sent in.
inline constexpr int kMaxCodeBits = 15;
inline constexpr int kMaxCodeLengthBits = 7;

// Writes a code length for each symbol (0: unused) from how often each is
// used, no length above `limit`, so that the lengths make a complete prefix
// code. At least two symbols get a length: a decoder takes a code of one
// symbol only as a one-bit code with an unused half, which some refuse.
// `lengths` has as many entries as `counts` (at most 512).
void BuildCodeLengths(std::span<const std::uint32_t> counts, int limit,
                      std::span<std::uint8_t> lengths);

// The canonical code of each symbol of the lengths, its bits reversed as
// deflate sends codes, lowest bit first.
void BuildCodes(std::span<const std::uint8_t> lengths, std::span<std::uint16_t> codes);

}  // namespace morrowlin::deflate
