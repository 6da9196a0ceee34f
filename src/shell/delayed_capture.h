// SPDX-License-Identifier: MIT
// 延时截图: the seconds until the overlay opens, so that a menu or a
// tooltip can be opened first. The countdown's window (a view) shows the
// seconds left near the pointer without taking the focus, and reports each
// second that passes and a click on it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/pixel_types.h"

namespace morrowlin {

// The delays the tray menu offers, in seconds.
inline constexpr int kDelaySeconds[] = {3, 5, 10};

// What shows the countdown: a small topmost window that never takes the
// focus or the keyboard. It calls the main window's OnDelayTick once a
// second while shown, and CancelDelay when clicked.
class CountdownView {
 public:
  virtual ~CountdownView() = default;
  // Shows (or updates) the seconds left; the ticks start with the first.
  virtual void Show(int secondsLeft) = 0;
  // Takes the window away and stops the ticks.
  virtual void Hide() = 0;
};

// Where the countdown of `size` stands on `monitor` (the pointer's): `offset`
// below and right of the pointer, clear of the pointer's picture; above or
// left of it where the monitor ends first (the notification area lies in a
// corner), and never past the monitor's edges, so that it can be seen and
// clicked.
inline PixelRect PlaceCountdown(Point pointer, PixelSize size, int offset,
                                const PixelRect& monitor) {
  const auto along = [offset](std::int32_t at, std::int32_t length, std::int32_t start,
                              std::int32_t span) {
    const std::int64_t end = std::int64_t{start} + span;
    std::int64_t place = std::int64_t{at} + offset;
    if (place + length > end) place = std::int64_t{at} - offset - length;
    return static_cast<std::int32_t>(
        std::clamp(place, std::int64_t{start}, std::max(std::int64_t{start}, end - length)));
  };
  return {along(pointer.x, size.width, monitor.x, monitor.w),
          along(pointer.y, size.height, monitor.y, monitor.h), size.width, size.height};
}

class DelayCountdown {
 public:
  // Starts counting down from `seconds`, or again from there when it runs.
  void Start(int seconds) { left_ = seconds > 0 ? seconds : 0; }
  void Cancel() { left_ = 0; }
  bool Running() const { return left_ > 0; }
  int SecondsLeft() const { return left_; }
  // A second passed: true when that was the last one (the overlay opens
  // now); nothing happens when it is not running.
  bool Tick() {
    if (left_ <= 0) return false;
    return --left_ == 0;
  }

 private:
  int left_ = 0;
};

}  // namespace morrowlin
