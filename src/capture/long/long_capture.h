// SPDX-License-Identifier: MIT
// A long capture as it runs: the chosen rectangle of the live screen taken
// again at every beat of the window's clock, each take that differs from the
// one before handed to the stitcher (core/long_stitcher.h), and, while
// 自动滚动 is on, the page under the rectangle moved a notch at a time by
// the scrolling role once the screen has settled after the last notch.
//
// The window (app/win32) beats the clock, shows the size and the status
// this says, and on 完成 takes the picture; 取消 is the session dropped,
// which leaves nothing anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/long_stitcher.h"
#include "core/pixel_strips.h"
#include "core/pixel_types.h"
#include "platform/diagnostics.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "platform/scrolling.h"

namespace morrowlin {

// The clock's beat: often enough to follow a user who scrolls a page
// quickly (a notch or two between takes), rarely enough that a take and its
// join (about 1 ms for 1000 x 800) leave the program idle.
inline constexpr int kLongTakeIntervalMs = 40;
// 自动滚动: notches sent at a time; one, so that a notch never carries the
// page past what the rectangle can show and a small view still joins.
inline constexpr int kAutoScrollNotches = 1;
// Beats after a notch before a take may count as settled, so that a window
// that has not yet painted the notch is not taken as one that did not move.
inline constexpr int kAutoScrollFirstSettledBeat = 2;
// Beats after a notch after which the take is joined even if the screen
// never stood still (an animation inside the rectangle).
inline constexpr int kAutoScrollMostBeats = 25;
// Steps in a row that bring nothing new before 自动滚动 stops: the end of
// the page.
inline constexpr int kAutoScrollFruitlessSteps = 3;

using LongCaptureRoles = Roles<Screen, Scrolling, Diagnostics>;

// What the bar shows.
struct LongProgress {
  PixelSize size;  // the picture so far
  bool autoScrolling = false;
  // Why the joining stopped (ui_texts.h); empty while it goes on.
  std::string_view status;
  friend bool operator==(const LongProgress&, const LongProgress&) = default;
};

class LongCapture {
 public:
  // `region` in desktop pixels; its first take comes with the first beats,
  // once the screen under it stands still (the overlay that chose it may
  // still be leaving the screen).
  LongCapture(LongCaptureRoles roles, const PixelRect& region, LongCaptureLimits limits = {});

  // One beat of the clock: a take, joined when it is new; with 自动滚动, the
  // next notch once the page has settled.
  void Beat();

  // 自动滚动 on and off; it also goes off by itself at the end of the page,
  // at a gap or at the limit.
  void StartAutoScroll();
  void StopAutoScroll() { auto_ = false; }

  const PixelRect& Region() const { return region_; }
  LongProgress Progress() const;

  // The picture joined so far (the header once, the footer of the last
  // take), ending the capture; nothing before the first take.
  std::optional<PixelStrips> Finish();

 private:
  // The rectangle's pixels now: a 24-bit bitmap's rows; false when the
  // screen could not be read.
  bool TakeNow();
  LongFeed Join();
  void AutoBeat(bool same);
  // The next notch of 自动滚动.
  void Notch();
  Point Centre() const;

  LongCaptureRoles roles_;
  PixelRect region_;
  std::vector<MonitorInfo> monitors_;
  LongStitcher stitcher_;
  // The last take and the one before it, bottom-up rows as the grab holds
  // them.
  std::vector<std::uint8_t> take_;
  std::vector<std::uint8_t> lastTake_;
  bool started_ = false;
  bool finished_ = false;
  bool failedLogged_ = false;
  const char* status_ = nullptr;

  bool auto_ = false;
  int beatsSinceNotch_ = 0;
  int fruitlessSteps_ = 0;
};

}  // namespace morrowlin
