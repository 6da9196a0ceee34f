// SPDX-License-Identifier: MIT
#include "core/region_history.h"

#include <utility>

namespace morrowlin {

namespace {

// A rectangle with zero or negative width or height covers no pixels, so the constructor and Add
// both drop it.
bool HasPicture(const PixelRect& region) { return region.w > 0 && region.h > 0; }

}  // namespace

RegionHistory::RegionHistory(std::optional<PixelRect> remembered) {
  if (remembered && HasPicture(*remembered)) regions_.push_back(*remembered);
}

void RegionHistory::Add(const PixelRect& region) {
  if (!HasPicture(region)) return;
  // Only the newest is checked, so a region equal to an older entry is inserted again and both
  // copies stay.
  if (!regions_.empty() && regions_.front() == region) return;
  regions_.insert(regions_.begin(), region);
  if (regions_.size() > kMaxHistoryRegions) regions_.pop_back();
}

HistoryCursor::HistoryCursor(std::vector<PixelRect> newestFirst)
    : regions_(std::move(newestFirst)) {}

std::optional<PixelRect> HistoryCursor::Back() {
  // Before any step, the first Back lands on index 0, the newest region.
  const std::size_t next = at_ ? *at_ + 1 : 0;
  if (next >= regions_.size()) return std::nullopt;
  at_ = next;
  return regions_[next];
}

std::optional<PixelRect> HistoryCursor::Forward() {
  if (!at_ || *at_ == 0) return std::nullopt;
  at_ = *at_ - 1;
  return regions_[*at_];
}

}  // namespace morrowlin
