// SPDX-License-Identifier: MIT
// A text too long for the room it has, shown by its start and its end with
// "…" between them: a file's name keeps both the words it begins with and its
// extension.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace morrowlin {

inline constexpr std::string_view kMiddleEllipsis = "…";

// `text` (UTF-8) as it is when `fits` takes it; otherwise as much of its
// start and its end around kMiddleEllipsis as `fits` takes (the start never
// shorter than the end), no character cut in two; kMiddleEllipsis alone
// when nothing more fits. A text that is not well-formed UTF-8 is given
// back as it is.
std::string ShortenedInTheMiddle(std::string_view text,
                                 const std::function<bool(const std::string&)>& fits);

}  // namespace morrowlin
