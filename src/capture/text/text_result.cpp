// SPDX-License-Identifier: MIT
#include "capture/text/text_result.h"

#include <algorithm>
#include <cstdint>

#include "core/ui_texts.h"

namespace morrowlin {

// Text readings return the text itself, and the other kinds map to fixed user texts. kFailed, or
// any value outside the enumeration, ends at the failure text.
std::string TextReadingMessage(const TextReading& reading) {
  switch (reading.kind) {
    case TextReading::Kind::kText:
      return reading.text;
    case TextReading::Kind::kNothingFound:
      return kNoTextFoundText;
    case TextReading::Kind::kUnavailable:
      if (reading.damaged) {
        // A damaged file reads as the start, then the file, then the damaged ending. A missing one
        // reads as the start, then the missing wording, then the file.
        return std::string(kTextUnavailableStart) + reading.missing + kTextDamagedEnd;
      }
      return std::string(kTextUnavailableStart) + kTextMissingStart + reading.missing;
    case TextReading::Kind::kFailed:
      break;
  }
  return kTextFailedText;
}

namespace {

// The area is computed in 64 bits, so large rectangles cannot overflow. {0, 0, 10, 10} and {5, 5,
// 10, 10} share 25 pixels, while rectangles that only touch share 0.
std::int64_t Overlap(const PixelRect& a, const PixelRect& b) {
  const std::int64_t w =
      std::min<std::int64_t>(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w) - std::max(a.x, b.x);
  const std::int64_t h =
      std::min<std::int64_t>(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

PixelRect TextWindowPlace(const PixelRect& beside, PixelSize size,
                          const std::vector<MonitorInfo>& monitors) {
  PixelRect area{beside.x, beside.y, size.width, size.height};
  const MonitorInfo* best = nullptr;
  std::int64_t bestOverlap = 0;
  for (const MonitorInfo& monitor : monitors) {
    const std::int64_t overlap = Overlap(monitor.bounds, beside);
    // The primary monitor is taken only while no earlier monitor has been chosen. Any later
    // monitor with a larger overlap replaces it, and a monitor with no overlap never replaces a
    // chosen one.
    if (overlap > bestOverlap || (!best && monitor.primary)) {
      if (overlap > bestOverlap) bestOverlap = overlap;
      best = &monitor;
    }
  }
  // With no overlap and no primary monitor, the first monitor is used.
  if (!best && !monitors.empty()) best = &monitors.front();
  // With no monitors at all, the window stands at `beside`'s corner.
  if (!best) return area;
  const PixelRect& m = best->bounds;
  // These are 64-bit values, so a position near the edge of the 32-bit range cannot overflow
  // before `fits` rejects it.
  const std::int64_t right = std::int64_t{beside.x} + beside.w + kTextWindowGap;
  const std::int64_t left = std::int64_t{beside.x} - kTextWindowGap - size.width;
  const auto fits = [&](std::int64_t x) {
    return x >= m.x && x + size.width <= std::int64_t{m.x} + m.w;
  };
  if (fits(right)) {
    area.x = static_cast<std::int32_t>(right);
  } else if (fits(left)) {
    area.x = static_cast<std::int32_t>(left);
  } else {
    // A window wider than the monitor starts at the monitor's left edge, because the max keeps the
    // offset at 0.
    area.x = m.x + std::max(0, m.w - size.width);
  }
  // The max keeps the upper bound at or above `m.y`, which clamp requires. For a monitor at y 0
  // and 1080 high with a 320-high window, `beside.y` 900 becomes 760.
  area.y = std::clamp(beside.y, m.y, m.y + std::max(0, m.h - size.height));
  return area;
}

// Until Finish, the box shows the in-progress text, cannot be edited, and copying is off.
TextResult::TextResult() : view_{.text = kTextReadingText} {}

void TextResult::Finish(const TextReading& reading) {
  // Only the first reading changes the view.
  if (finished_) return;
  finished_ = true;
  const bool hasText = reading.kind == TextReading::Kind::kText;
  view_ = {.text = TextReadingMessage(reading), .editable = hasText, .copyEnabled = hasText};
}

TextCopyOutcome TextResult::Copy(Clipboard& clipboard, WindowHandle owner,
                                 const std::string& boxText) const {
  // If the user has cleared the box, there is nothing to copy even after text was read.
  if (!view_.copyEnabled || boxText.empty()) return TextCopyOutcome::kNothingToCopy;
  return clipboard.CopyTextToClipboard(owner, boxText) ? TextCopyOutcome::kCopied
                                                       : TextCopyOutcome::kClipboardHeld;
}

}  // namespace morrowlin
