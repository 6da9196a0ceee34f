// SPDX-License-Identifier: MIT
// The text a user reads from recognised words. The engine separates every
// two words by a space, and to it every Chinese character is a word; the
// screen shows no space between two Chinese characters nor beside full-width
// punctuation (which carries its own room), and one between Latin words and
// numbers. Where a Chinese character meets a Latin one, the screen may have
// either, so the gap between the two words' boxes decides.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/recognised_text.h"

namespace morrowlin {

// A gap between two words of at least this share of the line's height is a
// space on the screen; the room a font leaves between a Chinese character
// and a Latin letter written together is well under it, a space well over.
inline constexpr int kSpaceGapPerLineHeight = 4;  // a gap of at least height / 4

// Whether `c` is set wide, as Chinese is: CJK ideographs, kana, hangul, the
// CJK symbols and punctuation, and the full-width forms.
bool IsWideCharacter(char32_t c);

// Whether a space stands between word `before` and word `after` of a line
// `lineHeight` pixels tall.
bool SpaceBetween(const RecognisedWord& before, const RecognisedWord& after, int lineHeight);

// `word` with the ASCII , : ; ! ? that follow a Chinese character (in the
// word, or `before` it) made full-width, as Chinese text writes them: the
// engine reads the full-width marks as ASCII ones.
std::string WidenMarksAfterChinese(std::string_view word, char32_t before);

// A line's words as the screen shows them.
std::string JoinWords(const RecognisedLine& line);

// All the lines, one a line, separated by "\n"; a line without words is
// left out.
std::string JoinLines(std::span<const RecognisedLine> lines);

}  // namespace morrowlin
