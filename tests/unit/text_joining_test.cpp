// SPDX-License-Identifier: MIT
#include "core/text_joining.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morrowlin {
namespace {

// Every word and line box is this tall, so a quarter of the line's height is 6 px, the gap at
// which the cases between Chinese and Latin change.
constexpr int kHeight = 24;

// A word whose box starts at `x` and is `w` wide, on a line 24 px tall.
RecognisedWord Word(const char* text, int x, int w) { return {text, {x, 0, w, kHeight}}; }

// Each line gets a box of its own at kHeight, unlike the boxless lines of the test on taking the
// height from the words.
RecognisedLine Line(std::vector<RecognisedWord> words) {
  return {std::move(words), {0, 0, 1000, kHeight}};
}

// `space` tells whether SpaceBetween should keep the space the engine put between the two words.
struct SpacingCase {
  const char* what;
  RecognisedWord before;
  RecognisedWord after;
  bool space;
};

// The engine separates every two words; which of those spaces the screen
// has depends on what meets at the gap, and between Chinese and Latin on the
// gap's width (a quarter of the line's height is 6 px here).
TEST(TextJoining, KeepsASpaceOnlyWhereTheScreenHasOne) {
  // The gap runs from the end of the first box to the start of the second: 工 ends at 22 and A
  // starts at 28, so the gap is 6 px, exactly a quarter, and keeps its space; at 27 the gap is 5
  // px and loses it.
  const SpacingCase cases[] = {
      {"Chinese and Chinese", Word("文", 0, 22), Word("字", 24, 22), false},
      {"Chinese and Chinese far apart", Word("文", 0, 22), Word("字", 80, 22), false},
      {"Latin and Latin", Word("Hello", 0, 50), Word("World", 60, 50), true},
      {"Latin and Latin close together", Word("Hello", 0, 50), Word("World", 51, 50), true},
      {"digits and digits", Word("2026", 0, 40), Word("12", 50, 20), true},
      {"Latin and digits", Word("Screen", 0, 60), Word("2026", 70, 40), true},
      {"a Latin comma and a word", Word("Hello,", 0, 55), Word("World", 62, 50), true},
      {"Chinese then Latin written together", Word("工具", 0, 44), Word("Screen", 46, 60), false},
      {"Chinese then Latin with a space", Word("工具", 0, 44), Word("Screen", 53, 60), true},
      {"Latin then Chinese written together", Word("PNG", 0, 36), Word("图片", 38, 44), false},
      {"digits then Chinese with a space", Word("2026", 0, 40), Word("年", 48, 22), true},
      {"the gap of exactly a quarter", Word("工", 0, 22), Word("A", 28, 12), true},
      {"a gap just under a quarter", Word("工", 0, 22), Word("A", 27, 12), false},
      {"full-width comma then Latin, far apart", Word("，", 0, 22), Word("OK", 40, 20), false},
      {"Latin then full-width colon", Word("Wine", 0, 40), Word("：", 50, 22), false},
      {"Latin then ideographic full stop", Word("OK", 0, 20), Word("。", 30, 22), false},
      {"a curly quotation mark after Chinese", Word("说", 0, 22), Word("\u201c你", 24, 30), false},
      {"a curly quotation mark and Latin", Word("\u201cHello\u201d", 0, 60), Word("World", 66, 50),
       true},
      {"overlapping boxes", Word("工具", 0, 44), Word("A", 30, 12), false},
      {"malformed UTF-8", Word("\xff", 0, 10), Word("A", 30, 12), false},
  };
  // The third argument is the line's height; here it is the same for every case.
  for (const SpacingCase& c : cases) {
    EXPECT_EQ(SpaceBetween(c.before, c.after, kHeight), c.space) << c.what;
  }
}

// Wide covers ideographs, kana, Hangul, full-width forms and ideographic marks, U+20000 included;
// accented Latin, the no-break space, curly quotes and the ellipsis stay narrow.
TEST(TextJoining, TellsWideCharactersFromNarrowOnes) {
  for (const char32_t wide : {U'文', U'あ', U'한', U'，', U'。', U'：', U'！', U'（', U'Ａ', U'１',
                              U'、', U'《', U'\U00020000'}) {
    EXPECT_TRUE(IsWideCharacter(wide)) << static_cast<unsigned>(wide);
  }
  for (const char32_t narrow :
       {U'A', U'z', U'0', U',', U'.', U':', U'(', U'é', U'\u00a0', U'\u201c', U'…'}) {
    EXPECT_FALSE(IsWideCharacter(narrow)) << static_cast<unsigned>(narrow);
  }
}

// The empty line adds no blank line, and the zero-width empty word adds no second space between
// Hello and World.
TEST(TextJoining, JoinsWordsIntoLinesAsTheScreenShowsThem) {
  const std::vector<RecognisedLine> lines = {
      Line({Word("截", 0, 22), Word("图", 24, 22), Word("工", 48, 22), Word("具", 72, 22),
            Word("Screen", 104, 70), Word("2026", 182, 48)}),
      Line({}),  // the engine's empty line is no line of text
      Line({Word("文", 0, 22), Word("字", 24, 22), Word("，", 48, 22), Word("OK", 72, 24),
            Word("。", 98, 22)}),
      Line({Word("Hello", 0, 50), Word("", 55, 0), Word("World", 60, 50), Word("123", 120, 30)}),
  };
  // 具 ends at 94 and Screen starts at 104, a 10 px gap of at least 6, so Chinese and Latin keep
  // their space here.
  EXPECT_EQ(JoinLines(lines), "截图工具 Screen 2026\n文字，OK。\nHello World 123");
}

TEST(TextJoining, WidensTheMarksThatFollowAChineseCharacter) {
  // `before` is the character ahead of the word, 0 for none; a mark is widened only after a
  // Chinese character, in the word or in `before`.
  const struct {
    const char* word;
    char32_t before;
    const char* shown;
  } cases[] = {
      {"板:", 0, "板："},          {":", U'本', "："},    {"完成!", 0, "完成！"},
      {"好?", 0, "好？"},          {"是,", 0, "是，"},    {"们;", 0, "们；"},
      {"。!", 0, "。！"},          {"OK:", 0, "OK:"},     {":", U'K', ":"},
      {"Hello,", U'你', "Hello,"}, {"(F)", U'件', "(F)"}, {"1.0", U'本', "1.0"},
      {"\xff:", U'本', "\xff:"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WidenMarksAfterChinese(c.word, c.before), c.shown) << c.word;
  // The colon after 板 widens, and no space is kept, although the first box ends at 100 and the
  // second starts at 110.
  const RecognisedLine line = Line({Word("复制到剪贴板:", 0, 100), Word("完成。", 110, 66)});
  EXPECT_EQ(JoinWords(line), "复制到剪贴板：完成。");
}

TEST(TextJoining, TakesTheLineHeightFromTheWordsWhenTheLineHasNoBox) {
  // 24 px words: a 7 px gap is a space, a 5 px one is not.
  const RecognisedLine spaced{{Word("工", 0, 22), Word("A", 29, 12)}, {}};
  // With no line box the height comes from the 24 px words, so the 5 px gap here loses its space
  // and the 7 px one above keeps it.
  const RecognisedLine together{{Word("工", 0, 22), Word("A", 27, 12)}, {}};
  EXPECT_EQ(JoinWords(spaced), "工 A");
  EXPECT_EQ(JoinWords(together), "工A");
}

TEST(TextJoining, GivesNothingForNoLines) {
  EXPECT_EQ(JoinLines({}), "");
  // Lines with no words, or only an empty one, join to nothing rather than to line breaks.
  const std::vector<RecognisedLine> empty = {Line({}), Line({Word("", 0, 0)})};
  EXPECT_EQ(JoinLines(empty), "");
}

}  // namespace
}  // namespace morrowlin
