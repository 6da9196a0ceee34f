// SPDX-License-Identifier: MIT
#include "core/text_joining.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/utf8.h"

namespace morrowlin {
namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// The blocks that are set wide, as the Unicode blocks name them.
constexpr CodeRange kWideRanges[] = {
    {0x1100, 0x115F},    // Hangul Jamo (leading consonants)
    {0x2E80, 0x2FDF},    // CJK Radicals Supplement, Kangxi Radicals
    {0x2FF0, 0x303F},    // Ideographic Description, CJK Symbols and Punctuation
    {0x3040, 0x31FF},    // Hiragana to Katakana Phonetic Extensions
    {0x3200, 0x4DBF},    // Enclosed CJK to CJK Extension A
    {0x4E00, 0x9FFF},    // CJK Unified Ideographs
    {0xA960, 0xA97F},    // Hangul Jamo Extended-A
    {0xAC00, 0xD7AF},    // Hangul Syllables
    {0xF900, 0xFAFF},    // CJK Compatibility Ideographs
    {0xFE10, 0xFE1F},    // Vertical Forms
    {0xFE30, 0xFE6F},    // CJK Compatibility Forms, Small Form Variants
    {0xFF00, 0xFF60},    // Fullwidth Forms
    {0xFFE0, 0xFFE6},    // Fullwidth signs
    {0x20000, 0x3FFFD},  // CJK Extensions B and beyond
};

// Full-width punctuation, which carries its own room on either side.
constexpr CodeRange kWidePunctuation[] = {
    {0x3000, 0x303F},  // CJK Symbols and Punctuation
    {0xFE10, 0xFE1F},  // Vertical Forms
    {0xFE30, 0xFE6F},  // CJK Compatibility Forms, Small Form Variants
    {0xFF00, 0xFF0F},  // Fullwidth ！＂＃＄％＆＇（）＊＋，－．／
    {0xFF1A, 0xFF20},  // Fullwidth ：；＜＝＞？＠
    {0xFF3B, 0xFF40},  // Fullwidth ［＼］＾＿｀
    {0xFF5B, 0xFF60},  // Fullwidth ｛｜｝～ and brackets
};

bool InRanges(std::span<const CodeRange> ranges, char32_t c) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [c](const CodeRange& range) { return c >= range.first && c <= range.last; });
}

std::optional<char32_t> FirstCharacter(std::string_view text) {
  const auto points = CodePoints(text);
  if (!points || points->empty()) return std::nullopt;
  return points->front();
}

std::optional<char32_t> LastCharacter(std::string_view text) {
  const auto points = CodePoints(text);
  if (!points || points->empty()) return std::nullopt;
  return points->back();
}

// The marks the engine reads as ASCII where a Chinese line has the
// full-width form, which Chinese text uses after a Chinese character.
struct WidenedMark {
  char32_t narrow;
  char32_t wide;
};
constexpr WidenedMark kWidenedMarks[] = {
    {U',', U'\uFF0C'}, {U':', U'\uFF1A'}, {U';', U'\uFF1B'}, {U'!', U'\uFF01'}, {U'?', U'\uFF1F'},
};

int LineHeight(const RecognisedLine& line) {
  if (line.box.h > 0) return line.box.h;
  int tallest = 0;
  for (const RecognisedWord& word : line.words) tallest = std::max(tallest, word.box.h);
  return tallest;
}

}  // namespace

bool IsWideCharacter(char32_t c) { return InRanges(kWideRanges, c); }

bool SpaceBetween(const RecognisedWord& before, const RecognisedWord& after, int lineHeight) {
  const auto last = LastCharacter(before.text);
  const auto first = FirstCharacter(after.text);
  if (!last || !first) return false;
  const bool wideBefore = IsWideCharacter(*last);
  const bool wideAfter = IsWideCharacter(*first);
  if (!wideBefore && !wideAfter) return true;
  if (wideBefore && wideAfter) return false;
  if (InRanges(kWidePunctuation, wideBefore ? *last : *first)) return false;
  // In 64 bits: boxes come from outside and may lie anywhere.
  const std::int64_t gap = static_cast<std::int64_t>(after.box.x) -
                           (static_cast<std::int64_t>(before.box.x) + before.box.w);
  return lineHeight > 0 && gap * kSpaceGapPerLineHeight >= lineHeight;
}

std::string WidenMarksAfterChinese(std::string_view word, char32_t before) {
  const auto points = CodePoints(word);
  if (!points) return std::string(word);
  std::string widened;
  for (char32_t c : *points) {
    if (IsWideCharacter(before)) {
      for (const WidenedMark& mark : kWidenedMarks) {
        if (c == mark.narrow) c = mark.wide;
      }
    }
    AppendUtf8(widened, c);
    before = c;
  }
  return widened;
}

std::string JoinWords(const RecognisedLine& line) {
  const int height = LineHeight(line);
  std::string text;
  std::optional<RecognisedWord> previous;
  char32_t last = 0;
  for (const RecognisedWord& word : line.words) {
    if (word.text.empty()) continue;
    RecognisedWord shown{WidenMarksAfterChinese(word.text, last), word.box};
    if (previous && SpaceBetween(*previous, shown, height)) text += ' ';
    text += shown.text;
    last = LastCharacter(shown.text).value_or(0);
    previous = std::move(shown);
  }
  return text;
}

std::string JoinLines(std::span<const RecognisedLine> lines) {
  std::string text;
  for (const RecognisedLine& line : lines) {
    std::string joined = JoinWords(line);
    if (joined.empty()) continue;
    if (!text.empty()) text += '\n';
    text += joined;
  }
  return text;
}

}  // namespace morrowlin
