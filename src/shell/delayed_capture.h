// SPDX-License-Identifier: MIT
// 延时截图: the seconds until the overlay opens, so that a menu or a
// tooltip can be opened first. The countdown's window (a view) shows the
// seconds left near the pointer without taking the focus, and reports each
// second that passes and a click on it.
#pragma once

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
