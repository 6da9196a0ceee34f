// SPDX-License-Identifier: MIT
// What the screen shows in a rectangle, as the whole bitmap file the program
// would write of it: what a test compares saved, copied and pinned pictures
// with.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "capture/grab/capture_region.h"

namespace morrowlin::testing {

// The headers and pixels of a grab of the rectangle at x, y of w x h pixels
// (black where no monitor shows it); nothing where no grab can be taken.
inline std::optional<std::vector<std::uint8_t>> GrabScreenBitmap(Screen& screen, std::int32_t x,
                                                                 std::int32_t y, std::int32_t w,
                                                                 std::int32_t h) {
  const auto grab = ScreenGrab::Take(screen, {x, y, w, h});
  if (!grab) return std::nullopt;
  std::vector<std::uint8_t> file(grab->Headers().begin(), grab->Headers().end());
  file.insert(file.end(), grab->Pixels().begin(), grab->Pixels().end());
  return file;
}

}  // namespace morrowlin::testing
