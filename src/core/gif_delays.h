// SPDX-License-Identifier: MIT
// How long each frame of a GIF recording is shown, in the format's
// hundredths of a second, so that the file plays as long as the recording
// took.
#pragma once

#include <cstdint>

namespace morrowlin {

// Viewers show a delay of 0 or 1 hundredths as a tenth of a second.
inline constexpr std::int64_t kGifShortestDelay = 2;
// The field holds 16 bits: a frame shown longer is carried on by frames
// that change nothing.
inline constexpr std::int64_t kGifLongestDelay = 0xFFFF;
inline constexpr std::int64_t kMillisecondsPerGifTick = 10;

// Rounds the recording's running time rather than each frame's, so that
// rounding never adds up; a frame too short to show gets kGifShortestDelay
// and the frames after it give the excess back.
class GifDelayClock {
 public:
  explicit GifDelayClock(std::int64_t startMs = 0) : startMs_(startMs) {}

  // The delay of the frame shown until `endMs` (not before the end of the
  // frame before it), at least kGifShortestDelay.
  std::int64_t DelayUntil(std::int64_t endMs) {
    const std::int64_t elapsed = endMs - startMs_;
    const std::int64_t ticks = (elapsed + kMillisecondsPerGifTick / 2) / kMillisecondsPerGifTick;
    const std::int64_t delay =
        ticks - givenTicks_ < kGifShortestDelay ? kGifShortestDelay : ticks - givenTicks_;
    givenTicks_ += delay;
    return delay;
  }

 private:
  std::int64_t startMs_;
  std::int64_t givenTicks_ = 0;
};

}  // namespace morrowlin
