// SPDX-License-Identifier: MIT
// The limits of a recording that the settings and the recording share: how
// often a frame is taken and how long a recording may run before it stops by
// itself.
#pragma once

#include <algorithm>
#include <cstdint>

namespace morrowlin {

inline constexpr int kRecordingFramesPerSecondDefault = 10;
// Below 5 a recording stutters; above 20 GIF's hundredths of a second cannot
// keep the frames apart (viewers hold each at least 2 of them).
inline constexpr int kRecordingFramesPerSecondLeast = 5;
inline constexpr int kRecordingFramesPerSecondMost = 20;

inline constexpr int kRecordingLongestSecondsDefault = 60;
inline constexpr std::int64_t kRecordingMsPerSecond = 1000;
inline constexpr int kRecordingLongestSecondsLeast = 1;
// Ten minutes: a longer animation is no longer what a GIF is for.
inline constexpr int kRecordingLongestSecondsMost = 600;

// A recording stops by itself when its file reaches this size, whatever
// the time cap: a chat program takes few larger files.
inline constexpr std::uint64_t kRecordingLargestBytes = std::uint64_t{100} * 1024 * 1024;

constexpr int ClampFramesPerSecond(int framesPerSecond) {
  return std::clamp(framesPerSecond, kRecordingFramesPerSecondLeast, kRecordingFramesPerSecondMost);
}

constexpr int ClampLongestSeconds(int seconds) {
  return std::clamp(seconds, kRecordingLongestSecondsLeast, kRecordingLongestSecondsMost);
}

}  // namespace morrowlin
