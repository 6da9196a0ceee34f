// SPDX-License-Identifier: MIT
// The regions chosen earlier in this run, for the overlay's "," and "."
// keys: newest first, the region config.ini remembered at start the oldest.
// Kept in memory only.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/pixel_types.h"

namespace morrowlin {

inline constexpr std::size_t kMaxHistoryRegions = 30;

class RegionHistory {
 public:
  // `remembered`: the region config.ini held when the program started, if
  // any; it stays the oldest.
  explicit RegionHistory(std::optional<PixelRect> remembered = std::nullopt);

  // A region the user took (copied, saved or pinned) becomes the newest.
  // The same region as the newest is not kept twice in a row; beyond
  // kMaxHistoryRegions the oldest is dropped. A region without a picture is
  // ignored.
  void Add(const PixelRect& region);

  const std::vector<PixelRect>& NewestFirst() const { return regions_; }

 private:
  std::vector<PixelRect> regions_;
};

// One overlay's walk through the history. Before the first step it stands
// before the newest region.
class HistoryCursor {
 public:
  explicit HistoryCursor(std::vector<PixelRect> newestFirst = {});

  // ",": the next older region; nothing at the oldest (or with none), where
  // the cursor stays.
  std::optional<PixelRect> Back();
  // ".": the next newer region; nothing at the newest or before any step.
  std::optional<PixelRect> Forward();

 private:
  std::vector<PixelRect> regions_;
  // The region shown; nothing before the first step.
  std::optional<std::size_t> at_;
};

}  // namespace morrowlin
