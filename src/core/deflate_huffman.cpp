// SPDX-License-Identifier: MIT
#include "core/deflate_huffman.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace morrowlin::deflate {

namespace {

constexpr std::size_t kMaxSymbols = 512;

// Moffat and Katajainen's in-place computation of minimum-redundancy code
// lengths: `weights` (at least two, in ascending order) become the lengths
// of the symbols they belong to, with no limit on their length.
void MinimumRedundancyLengths(std::uint32_t* weights, int n) {
  // Left to right: pair the two lightest of the leaves and the trees made so
  // far, each tree's weight kept where it was made, each consumed tree
  // pointing to its parent.
  weights[0] += weights[1];
  int root = 0;
  int leaf = 2;
  for (int next = 1; next < n - 1; ++next) {
    if (leaf >= n || weights[root] < weights[leaf]) {
      weights[next] = weights[root];
      weights[root++] = static_cast<std::uint32_t>(next);
    } else {
      weights[next] = weights[leaf++];
    }
    if (leaf >= n || (root < next && weights[root] < weights[leaf])) {
      weights[next] += weights[root];
      weights[root++] = static_cast<std::uint32_t>(next);
    } else {
      weights[next] += weights[leaf++];
    }
  }
  // Right to left: each tree's depth from its parent's.
  weights[n - 2] = 0;
  for (int next = n - 3; next >= 0; --next) weights[next] = weights[weights[next]] + 1;
  // Right to left: the leaves' depths from how many trees each level holds.
  int available = 1;
  int used = 0;
  std::uint32_t depth = 0;
  root = n - 2;
  int next = n - 1;
  while (available > 0) {
    while (root >= 0 && weights[root] == depth) {
      ++used;
      --root;
    }
    while (available > used) {
      weights[next--] = depth;
      --available;
    }
    available = 2 * used;
    ++depth;
    used = 0;
  }
}

}  // namespace

void BuildCodeLengths(std::span<const std::uint32_t> counts, int limit,
                      std::span<std::uint8_t> lengths) {
  const std::size_t symbols = std::min({counts.size(), lengths.size(), kMaxSymbols});
  std::fill(lengths.begin(), lengths.end(), std::uint8_t{0});
  std::array<std::pair<std::uint32_t, std::uint16_t>, kMaxSymbols> used;
  int n = 0;
  for (std::size_t s = 0; s < symbols; ++s) {
    if (counts[s] != 0) used[n++] = {counts[s], static_cast<std::uint16_t>(s)};
  }
  // Fewer than two symbols: a one-bit code for the symbol and a neighbour.
  if (n < 2) {
    const std::size_t only = n == 1 ? used[0].second : 0;
    lengths[only] = 1;
    if (symbols > 1) lengths[only == 0 ? 1 : 0] = 1;
    return;
  }
  std::sort(used.begin(), used.begin() + n);
  std::array<std::uint32_t, kMaxSymbols> depth;
  for (int i = 0; i < n; ++i) depth[i] = used[i].first;
  MinimumRedundancyLengths(depth.data(), n);

  // How many symbols each length has; codes longer than the limit are made
  // the limit's, then the code is made complete again by lengthening the
  // longest codes still under the limit (the usual repair, which costs
  // little because it only touches the rarest symbols).
  std::array<int, kMaxSymbols + 1> perLength{};
  for (int i = 0; i < n; ++i) ++perLength[depth[i]];
  for (std::size_t length = static_cast<std::size_t>(limit) + 1; length <= kMaxSymbols; ++length) {
    perLength[limit] += perLength[length];
    perLength[length] = 0;
  }
  std::uint32_t kraft = 0;  // in units of 2^-limit
  for (int length = limit; length >= 1; --length) {
    kraft += static_cast<std::uint32_t>(perLength[length]) << (limit - length);
  }
  while (kraft != (std::uint32_t{1} << limit)) {
    --perLength[limit];
    for (int length = limit - 1; length >= 1; --length) {
      if (perLength[length] != 0) {
        --perLength[length];
        perLength[length + 1] += 2;
        break;
      }
    }
    --kraft;
  }
  // The shortest lengths to the most frequent symbols.
  int next = n - 1;
  for (int length = 1; length <= limit; ++length) {
    for (int k = perLength[length]; k > 0; --k) {
      lengths[used[next--].second] = static_cast<std::uint8_t>(length);
    }
  }
}

void BuildCodes(std::span<const std::uint8_t> lengths, std::span<std::uint16_t> codes) {
  std::array<std::uint16_t, kMaxCodeBits + 2> perLength{};
  for (const std::uint8_t length : lengths) ++perLength[length];
  perLength[0] = 0;
  std::array<std::uint16_t, kMaxCodeBits + 2> nextCode{};
  std::uint32_t code = 0;
  for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
    code = (code + perLength[bits - 1]) << 1;
    nextCode[bits] = static_cast<std::uint16_t>(code);
  }
  for (std::size_t s = 0; s < lengths.size() && s < codes.size(); ++s) {
    const int length = lengths[s];
    if (length == 0) {
      codes[s] = 0;
      continue;
    }
    std::uint32_t forward = nextCode[length]++;
    std::uint32_t reversed = 0;
    for (int bit = 0; bit < length; ++bit, forward >>= 1)
      reversed = (reversed << 1) | (forward & 1);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
}

}  // namespace morrowlin::deflate
