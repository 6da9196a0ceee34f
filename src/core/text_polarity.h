// SPDX-License-Identifier: MIT
// Light text on a dark ground (a dark-mode window, a terminal) is turned
// dark on light before the engine reads it. The engine would otherwise read
// every line it doubts a second time inverted, at up to twice the time of
// that line; it is told not to, and this one pass over the picture takes
// its place.
#pragma once

#include "core/text_picture.h"

namespace morrowlin {

// A background darker than this grey level is dark.
inline constexpr int kDarkBackgroundBelow = 128;

// Whether the picture's background (its most frequent grey level) is dark.
bool IsLightOnDark(const GreyPicture& picture);

// Inverts `picture` when it is light on dark; tells whether it did.
bool MakeDarkOnLight(GreyPicture& picture);

}  // namespace morrowlin
