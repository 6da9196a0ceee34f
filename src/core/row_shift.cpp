// SPDX-License-Identifier: MIT
#include "core/row_shift.h"

#include <algorithm>
#include <cstring>

namespace morrowlin {
namespace {

// The multiplier of a Fibonacci hash (2^64 divided by the golden ratio),
// which spreads every bit of a word over the upper half of the product.
constexpr std::uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr int kHalfWord = 32;

// Multiplying spreads the word over the high bits, and folding the high half back down makes the
// low bits depend on them too.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * kHashMultiplier;
  return hash ^ (hash >> kHalfWord);
}

}  // namespace

std::uint64_t RowHash(const std::uint8_t* at, std::size_t bytes) {
  // Seeding with the length gives inputs of different lengths, such as ones with extra trailing
  // zeros, different starting states.
  std::uint64_t hash = bytes;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= bytes; i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, at + i, sizeof word);
    hash = Mix(hash, word);
  }
  // The last one to seven bytes go into a zeroed word, so the tail is padded with zeros.
  if (i < bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, at + i, bytes - i);
    hash = Mix(hash, word);
  }
  return hash;
}

void HashRows(const std::uint8_t* top, std::ptrdiff_t rowStep, std::int32_t height,
              const CompareColumns& columns, std::vector<std::uint64_t>& hashes) {
  hashes.resize(static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    hashes[static_cast<std::size_t>(y)] =
        RowHash(top + static_cast<std::ptrdiff_t>(y) * rowStep + columns.from, columns.bytes);
  }
}

bool RowComparer::Same(std::int32_t a, std::int32_t b) const {
  // The hash comparison turns most differing rows away cheaply, and memcmp settles rows whose
  // hashes collide.
  return (*before_.hashes)[static_cast<std::size_t>(a)] ==
             (*after_.hashes)[static_cast<std::size_t>(b)] &&
         std::memcmp(before_.Row(a) + columns_.from, after_.Row(b) + columns_.from,
                     columns_.bytes) == 0;
}

std::int32_t RowComparer::SameFromTop() const {
  std::int32_t y = 0;
  while (y < before_.Height() && Same(y, y)) ++y;
  return y;
}

// Rows are read upward from height - 1, so limit must not exceed the height: with height 10 and
// limit 3, rows 9, 8 and 7 are checked.
std::int32_t RowComparer::SameFromBottom(std::int32_t limit) const {
  const std::int32_t height = before_.Height();
  std::int32_t count = 0;
  while (count < limit && Same(height - 1 - count, height - 1 - count)) ++count;
  return count;
}

bool RowComparer::AllAlike(std::int32_t first, std::int32_t end) const {
  const auto& hashes = *before_.hashes;
  // The loop starts after first, so a range of one row or none counts as alike.
  for (std::int32_t y = first + 1; y < end; ++y) {
    if (hashes[static_cast<std::size_t>(y)] != hashes[static_cast<std::size_t>(first)] ||
        std::memcmp(before_.Row(y) + columns_.from, before_.Row(first) + columns_.from,
                    columns_.bytes) != 0) {
      return false;
    }
  }
  return true;
}

std::int32_t RowComparer::AlikeRun(std::int32_t from, std::int32_t step, std::int32_t limit) const {
  const auto& hashes = *before_.hashes;
  std::int32_t count = 0;
  // Row from itself is the first of the run, so the result is at least 1 for a positive limit.
  for (std::int32_t y = from; count < limit; y += step, ++count) {
    if (count > 0 &&
        (hashes[static_cast<std::size_t>(y)] != hashes[static_cast<std::size_t>(from)] ||
         std::memcmp(before_.Row(y) + columns_.from, before_.Row(from) + columns_.from,
                     columns_.bytes) != 0)) {
      break;
    }
  }
  return count;
}

bool RowComparer::Explains(std::int32_t first, std::int32_t end, std::int32_t shift) const {
  // Row y of the take after shows what row y + shift of the one before did.
  const std::int32_t from = std::max(first, first - shift);
  const std::int32_t to = std::min(end, end - shift);
  const auto& before = *before_.hashes;
  const auto& after = *after_.hashes;
  // The hashes alone turn most shifts away at their first row.
  for (std::int32_t y = from; y < to; ++y) {
    const std::int32_t shown = y + shift;
    if (after[static_cast<std::size_t>(y)] != before[static_cast<std::size_t>(shown)]) {
      return false;
    }
  }
  // Only a shift whose every hash agrees reaches the byte comparisons.
  for (std::int32_t y = from; y < to; ++y) {
    if (!Same(y + shift, y)) return false;
  }
  return true;
}

std::optional<RowShift> SmallestShift(const RowComparer& rows, std::int32_t first, std::int32_t end,
                                      std::int32_t minOverlap) {
  // Each candidate keeps at least max(minOverlap, 1) rows shared: first 0, end 10 and minOverlap 4
  // try sizes 1 to 6.
  const std::int32_t largest = end - first - std::max(minOverlap, 1);
  for (std::int32_t size = 1; size <= largest; ++size) {
    for (const std::int32_t shift : {size, -size}) {
      if (!rows.Explains(first, end, shift)) continue;
      // The rows of the take before that the two share.
      const std::int32_t from = std::max(first, first + shift);
      const std::int32_t to = std::min(end, end + shift);
      // A blank overlap is explained by any shift, so the first one found is returned but flagged
      // unproven.
      return RowShift{shift, rows.AllAlike(from, to)};
    }
  }
  return std::nullopt;
}

}  // namespace morrowlin
