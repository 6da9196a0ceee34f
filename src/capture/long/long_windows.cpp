// SPDX-License-Identifier: MIT
#include "capture/long/long_windows.h"

#include <algorithm>

#include "core/input_state.h"
#include "core/ui_texts.h"
#include "core/virtual_keys.h"

namespace morrowlin {

namespace {

// The gap between the size and the status on the bar.
constexpr const char* kStatusGap = "  ";

// The edges are inclusive, so a bar flush with the monitor's edge still counts as inside.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

std::string LongBarText(const LongProgress& progress) {
  std::string text = std::to_string(progress.size.width) + kLongSizeSeparator +
                     std::to_string(progress.size.height);
  if (!progress.status.empty()) {
    text += kStatusGap;
    text += progress.status;
  }
  return text;
}

PixelRect PlaceLongBar(const PixelRect& region, PixelSize bar, const PixelRect& monitor) {
  // The bar keeps this distance from the rectangle: the border's width plus the gap.
  const int away = kLongBorderWidth + kLongBarGap;
  // Along the side the bar lies at, it keeps to the monitor.
  const int left = std::clamp(region.x + region.w - bar.width, monitor.x,
                              std::max(monitor.x, monitor.x + monitor.w - bar.width));
  const int top =
      std::clamp(region.y, monitor.y, std::max(monitor.y, monitor.y + monitor.h - bar.height));
  const PixelRect candidates[] = {
      {left, region.y + region.h + away, bar.width, bar.height},
      {left, region.y - away - bar.height, bar.width, bar.height},
      {region.x + region.w + away, top, bar.width, bar.height},
      {region.x - away - bar.width, top, bar.width, bar.height},
  };
  // The first candidate wholly on the monitor wins, in the order below, above, right, left.
  for (const PixelRect& candidate : candidates) {
    if (Contains(monitor, candidate)) return candidate;
  }
  // This corner may lie over the rectangle; `LongTakenRegion` then leaves the bar's rows out.
  return {monitor.x + monitor.w - bar.width, monitor.y + monitor.h - bar.height, bar.width,
          bar.height};
}

PixelRect LongTakenRegion(const PixelRect& region, const PixelRect& bar) {
  const PixelRect bordered{region.x - kLongBorderWidth, region.y - kLongBorderWidth,
                           region.w + 2 * kLongBorderWidth, region.h + 2 * kLongBorderWidth};
  // The comparisons are strict, so a bar that only touches the border does not meet it.
  const bool meet = bar.x < bordered.x + bordered.w && bordered.x < bar.x + bar.w &&
                    bar.y < bordered.y + bordered.h && bordered.y < bar.y + bar.h;
  // `above` counts the region's rows above the bar, less the border and the gap. Example: region y
  // 100 with height 500 and bar y 400 give 294 rows, so the region is cut to 294 rows.
  const int above = bar.y - (kLongBorderWidth + kLongBarGap) - region.y;
  if (!meet || above <= 0) return region;
  return {region.x, region.y, region.w, std::min(region.h, above)};
}

LongResultCommand LongResultCommandFor(int key, int modifiers) {
  const bool ctrl = (modifiers & kCtrlHeld) != 0;
  switch (key) {
    case kEscapeKey:
      return LongResultCommand::Cancel;
    case kEnterKey:
      // Enter alone copies and Ctrl+Enter does nothing, while C, S and T act only with Ctrl held.
      return ctrl ? LongResultCommand::None : LongResultCommand::Copy;
    case kCKey:
      return ctrl ? LongResultCommand::Copy : LongResultCommand::None;
    case kSKey:
      return ctrl ? LongResultCommand::Save : LongResultCommand::None;
    case kTKey:
      return ctrl ? LongResultCommand::Pin : LongResultCommand::None;
    default:
      return LongResultCommand::None;
  }
}

double LongResultScale(PixelSize picture, PixelSize view) {
  // Any empty size gives the whole scale, which also keeps the divisions below from dividing by
  // zero.
  if (picture.width <= 0 || picture.height <= 0 || view.width <= 0 || view.height <= 0) return 1.0;
  const double toHeight = static_cast<double>(view.height) / picture.height;
  const double toWidth = static_cast<double>(view.width) / picture.width;
  const double scale = std::max(toHeight, kLongResultLeastScale);
  // Example: a picture 800 by 4000 in a view 1000 by 800 has toHeight 0.2, raised to 0.5, and
  // toWidth 1.25, so the scale is 0.5. A picture 400 by 300 is capped at 1.
  return std::min({scale, toWidth, 1.0});
}

int LongResultScrolled(int top, int delta, int shown, int view) {
  // When the picture is shorter than the view, the last top is 0, so it cannot scroll.
  const int lastTop = std::max(0, shown - view);
  // A positive delta moves the top up the page: one notch of 120 moves it 60 rows, so 200 becomes
  // 140. Integer division truncates partial notches, so a delta of 60 moves 30 rows.
  const int moved = top - delta * kLongResultRowsPerNotch / kLongResultWheelStep;
  return std::clamp(moved, 0, lastTop);
}

}  // namespace morrowlin
