// SPDX-License-Identifier: MIT
#include "core/long_stitcher.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/row_shift.h"

namespace morrowlin {
namespace {

// At most a quarter of the width on each side, so that a narrow take is
// still compared over half of it.
constexpr std::int32_t kMarginShareOfWidth = 4;

}  // namespace

LongStitcher::LongStitcher(std::int32_t width, std::int32_t height, int bytesPerPixel,
                           LongCaptureLimits limits)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytesPerPixel_(bytesPerPixel),
      rowBytes_(static_cast<std::size_t>(width_) *
                static_cast<std::size_t>(std::max(bytesPerPixel, 0))),
      limits_(limits),
      compareMargin_(std::min(kLongCompareMargin, width_ / kMarginShareOfWidth)),
      stillTop_(height_),
      stillBottom_(height_) {}

std::int32_t LongStitcher::Height() const {
  return started_ ? joined_.Height() + (height_ - pending_) : 0;
}

bool LongStitcher::Fits(std::int64_t height) const {
  const auto bytes = static_cast<std::uint64_t>(height) * rowBytes_;
  // Within what one allocation can hold, whatever the limits say.
  return height <= limits_.maxHeight && bytes <= limits_.maxBytes &&
         bytes <= std::numeric_limits<std::size_t>::max() / 2;
}

LongFeed LongStitcher::Stop(LongStep step) {
  stopped_ = true;
  stoppedBy_ = step;
  return {step, 0, 0};
}

void LongStitcher::Prove(const LongTake& take) {
  for (std::int32_t y = 0; y < height_; ++y) {
    std::memcpy(proven_.data() + static_cast<std::size_t>(y) * rowBytes_,
                take.top + static_cast<std::ptrdiff_t>(y) * take.rowStep, rowBytes_);
  }
  provenHashes_.swap(takeHashes_);
}

LongFeed LongStitcher::Start(const LongTake& take) {
  if (!Fits(height_)) return Stop(LongStep::Limit);
  try {
    proven_.resize(rowBytes_ * static_cast<std::size_t>(height_));
    provenHashes_.reserve(static_cast<std::size_t>(height_));
  } catch (const std::bad_alloc&) {
    return Stop(LongStep::NoMemory);
  } catch (const std::length_error&) {
    return Stop(LongStep::NoMemory);
  }
  joined_ = PixelStrips(width_, bytesPerPixel_);
  if (!joined_.Reserve(height_)) return Stop(LongStep::NoMemory);
  Prove(take);
  started_ = true;
  return {LongStep::Added, height_, 0};
}

LongFeed LongStitcher::Feed(const LongTake& take) {
  if (Stopped()) return {stoppedBy_, 0, 0};
  if (take.width != width_ || take.height != height_ || take.bytesPerPixel != bytesPerPixel_ ||
      !take.top || width_ == 0 || height_ == 0 || (bytesPerPixel_ != 3 && bytesPerPixel_ != 4)) {
    return {LongStep::WrongTake, 0, 0};
  }
  const CompareColumns columns{
      static_cast<std::size_t>(compareMargin_) * static_cast<std::size_t>(bytesPerPixel_),
      static_cast<std::size_t>(width_ - 2 * compareMargin_) *
          static_cast<std::size_t>(bytesPerPixel_)};
  try {
    HashRows(take.top, take.rowStep, height_, columns, takeHashes_);
  } catch (const std::bad_alloc&) {
    return Stop(LongStep::NoMemory);
  }
  if (!started_) return Start(take);

  const HashedRows before{proven_.data(), static_cast<std::ptrdiff_t>(rowBytes_), &provenHashes_};
  const HashedRows after{take.top, take.rowStep, &takeHashes_};
  const RowComparer rows(before, after, columns);
  const std::int32_t sameTop = rows.SameFromTop();
  if (sameTop == height_) return {LongStep::Unchanged, 0, 0};
  // Rows that stood still in this pair and in every join before it; the
  // middle between them, from `first` to `end`, is what may have moved.
  std::int32_t first = std::min(stillTop_, sameTop);
  std::int32_t end = height_ - std::min(stillBottom_, rows.SameFromBottom(height_ - sameTop));

  auto found = SmallestShift(rows, first, end, kLongMinOverlapRows);
  if (!found) {
    // Still rows next to the middle that are all alike may be a blank
    // stretch of the content that moved with it rather than part of a band:
    // asked again with them, a take scrolled into a blank stretch waits
    // instead of stopping. Only after the narrower question found nothing,
    // as a blank header taken into the middle would refuse the true shift.
    std::int32_t above = rows.AlikeRun(first - 1, -1, first);
    std::int32_t below = rows.AlikeRun(end, 1, height_ - end);
    if (above < kLongMinOverlapRows) above = 0;
    if (below < kLongMinOverlapRows) below = 0;
    if (above + below > 0) {
      found = SmallestShift(rows, first - above, end + below, kLongMinOverlapRows);
      first -= above;
      end += below;
    }
  }
  if (!found) return Stop(LongStep::Gap);
  if (found->unproven) return {LongStep::Waiting, 0, 0};
  const std::int32_t shift = found->shift;
  if (shift < 0) return {LongStep::Backward, 0, shift};

  if (!Fits(std::int64_t{Height()} + shift)) return Stop(LongStep::Limit);
  const std::int32_t height = Height() + shift;
  if (!joined_.Reserve(height - joined_.Height())) return Stop(LongStep::NoMemory);
  // The proven take's rows down to the middle's end are content (what was
  // taken for footer before and moved now with the rest), then the new
  // take's rows that came up into the middle from below.
  joined_.Append(proven_.data() + static_cast<std::size_t>(pending_) * rowBytes_,
                 static_cast<std::ptrdiff_t>(rowBytes_), end - pending_);
  joined_.Append(take.top + static_cast<std::ptrdiff_t>(end - shift) * take.rowStep, take.rowStep,
                 shift);
  pending_ = end;
  stillTop_ = first;
  stillBottom_ = height_ - end;
  Prove(take);
  return {LongStep::Added, shift, shift};
}

PixelStrips LongStitcher::Finish() && {
  if (started_) {
    joined_.Append(proven_.data() + static_cast<std::size_t>(pending_) * rowBytes_,
                   static_cast<std::ptrdiff_t>(rowBytes_), height_ - pending_);
  }
  started_ = false;
  return std::move(joined_);
}

}  // namespace morrowlin
