// SPDX-License-Identifier: MIT
#include "capture/long/long_capture.h"

#include <string>
#include <utility>

#include "capture/grab/capture_region.h"
#include "core/bitmap_file.h"
#include "core/ui_texts.h"

namespace morrowlin {

namespace {

// The grab's rows are 24-bit, bottom-up.
constexpr int kTakeBytesPerPixel = 3;

const char* StatusOf(LongStep step) {
  switch (step) {
    case LongStep::Gap:
      return kLongCaptureGapText;
    case LongStep::Limit:
      return kLongCaptureLimitText;
    case LongStep::NoMemory:
      return kLongCaptureNoMemoryText;
    default:
      return nullptr;
  }
}

}  // namespace

LongCapture::LongCapture(LongCaptureRoles roles, const PixelRect& region, LongCaptureLimits limits)
    : roles_(roles),
      region_(region),
      monitors_(roles.Get<Screen>().Monitors()),
      stitcher_(region.w, region.h, kTakeBytesPerPixel, limits) {}

bool LongCapture::TakeNow() {
  const auto grab = ScreenGrab::Take(roles_.Get<Screen>(), region_, monitors_);
  if (!grab) {
    if (!failedLogged_) {
      roles_.Get<Diagnostics>().Log("long capture: the screen could not be read at " +
                                    std::to_string(region_.w) + "x" + std::to_string(region_.h));
      failedLogged_ = true;
    }
    return false;
  }
  lastTake_.swap(take_);
  const auto pixels = grab->Pixels();
  take_.assign(pixels.begin(), pixels.end());
  return true;
}

LongFeed LongCapture::Join() {
  const std::size_t stride = RowStride(region_.w);
  LongTake take;
  take.width = region_.w;
  take.height = region_.h;
  take.bytesPerPixel = kTakeBytesPerPixel;
  take.top = take_.data() + static_cast<std::size_t>(region_.h - 1) * stride;
  take.rowStep = -static_cast<std::ptrdiff_t>(stride);
  const LongFeed fed = stitcher_.Feed(take);
  if (const char* status = StatusOf(fed.step)) {
    if (!status_) {
      roles_.Get<Diagnostics>().Log("long capture: stopped joining at " +
                                    std::to_string(stitcher_.Height()) + " rows: " + status);
    }
    status_ = status;
    auto_ = false;
  }
  return fed;
}

void LongCapture::Beat() {
  // Once the joining stopped, nothing more is taken: what was joined waits
  // for 完成.
  if (finished_ || status_ || !TakeNow()) return;
  const bool same = take_ == lastTake_;
  if (!started_) {
    // The first take once two agree: the overlay that chose the rectangle
    // may not have left the screen at the first beat.
    if (!same) return;
    Join();
    started_ = true;
    if (auto_) Notch();
    return;
  }
  if (auto_) {
    AutoBeat(same);
    return;
  }
  // The user scrolls: each new take is joined as it comes, so that a quick
  // scroll is followed a piece at a time.
  if (!same) Join();
}

void LongCapture::AutoBeat(bool same) {
  ++beatsSinceNotch_;
  const bool settled = (same && beatsSinceNotch_ >= kAutoScrollFirstSettledBeat) ||
                       beatsSinceNotch_ >= kAutoScrollMostBeats;
  if (!settled) return;
  const LongFeed fed = Join();
  if (!auto_) return;  // the joining stopped
  fruitlessSteps_ = fed.addedRows > 0 ? 0 : fruitlessSteps_ + 1;
  if (fruitlessSteps_ >= kAutoScrollFruitlessSteps) {
    auto_ = false;
    return;
  }
  Notch();
}

void LongCapture::Notch() {
  beatsSinceNotch_ = 0;
  if (!roles_.Get<Scrolling>().ScrollAt(Centre(), kAutoScrollNotches)) {
    roles_.Get<Diagnostics>().Log("long capture: no window took the wheel under the rectangle");
    auto_ = false;
  }
}

void LongCapture::StartAutoScroll() {
  if (finished_ || status_ || auto_) return;
  auto_ = true;
  fruitlessSteps_ = 0;
  if (started_) Notch();
}

Point LongCapture::Centre() const { return {region_.x + region_.w / 2, region_.y + region_.h / 2}; }

LongProgress LongCapture::Progress() const {
  return {PixelSize{region_.w, stitcher_.Height()}, auto_,
          status_ ? std::string_view(status_) : std::string_view()};
}

std::optional<PixelStrips> LongCapture::Finish() {
  if (finished_) return std::nullopt;
  // 完成 before the screen stood still for a first take: the screen as it
  // is now.
  if (!started_ && TakeNow()) {
    Join();
    started_ = true;
  }
  finished_ = true;
  auto_ = false;
  if (!started_ || stitcher_.Height() == 0) return std::nullopt;
  return std::move(stitcher_).Finish();
}

}  // namespace morrowlin
