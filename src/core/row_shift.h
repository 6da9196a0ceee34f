// SPDX-License-Identifier: MIT
// How far the content moved between two takes of the same rectangle, found
// by comparing whole rows: their hashes first, then their bytes. Only a
// middle run of each row's bytes is compared, so that something at the
// sides that moves on its own (a scrollbar's thumb) does not spoil a match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace morrowlin {

// The bytes of each row that are compared: `bytes` of them from `from`.
struct CompareColumns {
  std::size_t from = 0;
  std::size_t bytes = 0;
};

// A hash of `bytes` bytes at `at`; equal bytes give equal hashes.
std::uint64_t RowHash(const std::uint8_t* at, std::size_t bytes);

// The rows of one take, read in place, with the hash of each row's compared
// bytes.
struct HashedRows {
  const std::uint8_t* top = nullptr;
  std::ptrdiff_t rowStep = 0;
  const std::vector<std::uint64_t>* hashes = nullptr;  // one a row

  const std::uint8_t* Row(std::int32_t y) const {
    return top + static_cast<std::ptrdiff_t>(y) * rowStep;
  }
  std::int32_t Height() const { return static_cast<std::int32_t>(hashes->size()); }
};

// Fills `hashes` with one hash a row of `height` rows at `top`.
void HashRows(const std::uint8_t* top, std::ptrdiff_t rowStep, std::int32_t height,
              const CompareColumns& columns, std::vector<std::uint64_t>& hashes);

// Compares rows of two takes of the same size.
class RowComparer {
 public:
  RowComparer(const HashedRows& before, const HashedRows& after, const CompareColumns& columns)
      : before_(before), after_(after), columns_(columns) {}

  // Whether row `a` of the take before and row `b` of the one after are
  // the same where compared.
  bool Same(std::int32_t a, std::int32_t b) const;

  // How many rows from the top are the same at the same place in both.
  std::int32_t SameFromTop() const;
  // How many rows from the bottom, among the `limit` lowest, are the same at
  // the same place in both.
  std::int32_t SameFromBottom(std::int32_t limit) const;

  // Whether every row of the take before from `first` to `end` is the same
  // as the first of them.
  bool AllAlike(std::int32_t first, std::int32_t end) const;
  // How many rows of the take before, from row `from` on upward (`step` -1)
  // or downward (1) and at most `limit` of them, are the same as row `from`.
  std::int32_t AlikeRun(std::int32_t from, std::int32_t step, std::int32_t limit) const;

  // Whether moving the content of rows `first` to `end` by `shift` (positive:
  // the content went up, so that the rectangle shows what lay below)
  // explains the take after: every row of it that the take before also
  // showed is the same there.
  bool Explains(std::int32_t first, std::int32_t end, std::int32_t shift) const;

 private:
  HashedRows before_;
  HashedRows after_;
  CompareColumns columns_;
};

struct RowShift {
  std::int32_t shift = 0;
  // The rows the two takes share are all alike (a blank stretch): any shift
  // would explain them, so this one proves nothing.
  bool unproven = false;
  friend bool operator==(const RowShift&, const RowShift&) = default;
};

// The smallest shift, by size, that explains the content between rows
// `first` and `end` of the take after while the takes still share at least
// `minOverlap` of those rows; downward before upward at equal size, so that
// a list that repeats itself never seems to have jumped a page. Nothing
// when no shift explains it.
std::optional<RowShift> SmallestShift(const RowComparer& rows, std::int32_t first, std::int32_t end,
                                      std::int32_t minOverlap);

}  // namespace morrowlin
