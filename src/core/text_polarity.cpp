// SPDX-License-Identifier: MIT
#include "core/text_polarity.h"

#include <cstdint>

#include "core/text_ink.h"

namespace morrowlin {
namespace {

constexpr std::uint8_t kWhite = 255;

}  // namespace

bool IsLightOnDark(const GreyPicture& picture) {
  // An empty picture has no background level to ask for, so it counts as not light on dark.
  return !picture.levels.empty() && BackgroundLevel(picture) < kDarkBackgroundBelow;
}

bool MakeDarkOnLight(GreyPicture& picture) {
  if (!IsLightOnDark(picture)) return false;
  // Each level becomes 255 minus itself, so a background of 30 becomes 225.
  for (std::uint8_t& level : picture.levels) level = static_cast<std::uint8_t>(kWhite - level);
  return true;
}

}  // namespace morrowlin
