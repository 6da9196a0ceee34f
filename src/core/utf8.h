// SPDX-License-Identifier: MIT
// Reading UTF-8 text one code point at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morrowlin {

// The one code point `text` holds in UTF-8, or nothing when it holds another
// number of them or is not well-formed (overlong forms and surrogates
// included).
std::optional<char32_t> SingleCharacter(std::string_view text);

// The code points of `text`, or nothing when it is not well-formed UTF-8.
std::optional<std::u32string> CodePoints(std::string_view text);

// C0 and C1 control characters and DEL: they type nothing.
bool IsControlCharacter(char32_t c);

}  // namespace morrowlin
