// SPDX-License-Identifier: MIT
// Reading and writing UTF-8 text one code point at a time, and the
// surrogate pairs UTF-16 spells code points beyond U+FFFF with.
#pragma once

#include <cstddef>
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

// The longest start of `text` of at most `maxBytes` bytes that does not
// cut a character in two.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// C0 and C1 control characters and DEL: they type nothing.
bool IsControlCharacter(char32_t c);

// `c` (at most U+10FFFF) appended to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Whether `byte` continues a UTF-8 sequence rather than starting one.
bool IsContinuationByte(unsigned char byte);

// The two halves of a UTF-16 surrogate pair, and the code point they spell.
bool IsHighSurrogate(char32_t unit);
bool IsLowSurrogate(char32_t unit);
char32_t FromSurrogates(char32_t high, char32_t low);

// UTF-16 text (without its byte-order mark) in UTF-8; a lone half of a pair
// becomes U+FFFD, and an odd last byte is left out.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace morrowlin
