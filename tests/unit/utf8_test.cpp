// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/plain_letters.h"
#include "core/utf8.h"

namespace morrowlin {
namespace {

TEST(AppendUtf8, WritesEachLengthUpToItsLastCodePointAsCodePointsReadsIt) {
  // The boundary values of the 1-, 2-, 3- and 4-byte forms, plus a Chinese character and the
  // replacement character.
  const struct {
    char32_t c;
    const char* utf8;
  } cases[] = {
      {U'\x7F', "\x7F"},
      {U'\x80', "\xC2\x80"},
      {U'\x7FF', "\xDF\xBF"},
      {U'\x800', "\xE0\xA0\x80"},
      {U'\x56FE', "\xE5\x9B\xBE"},
      {U'\xFFFD', "\xEF\xBF\xBD"},
      {U'\x10000', "\xF0\x90\x80\x80"},
      {U'\x10FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // The leading 'a' checks that appending keeps what was already there.
    std::string out = "a";
    AppendUtf8(out, c.c);
    EXPECT_EQ(out, std::string("a") + c.utf8) << static_cast<unsigned>(c.c);
    EXPECT_EQ(SingleCharacter(c.utf8), c.c) << static_cast<unsigned>(c.c);
    // The lead byte starts the sequence; every one after it continues it.
    for (std::size_t i = 1; i < out.size(); ++i) {
      // Since out begins with 'a', out[1] is the lead byte and only out[2] onwards should be
      // continuation bytes.
      EXPECT_EQ(IsContinuationByte(static_cast<unsigned char>(out[i])), i > 1) << i;
    }
  }
}

TEST(Surrogates, ThePairsHalvesAndWhatTheySpell) {
  // Units on both sides of each range: 0xD800 to 0xDBFF are high halves, 0xDC00 to 0xDFFF low
  // ones.
  const struct {
    char32_t unit;
    bool high, low;
  } units[] = {{0xD7FF, false, false}, {0xD800, true, false}, {0xDBFF, true, false},
               {0xDC00, false, true},  {0xDFFF, false, true}, {0xE000, false, false}};
  for (const auto& u : units) {
    EXPECT_EQ(IsHighSurrogate(u.unit), u.high) << static_cast<unsigned>(u.unit);
    EXPECT_EQ(IsLowSurrogate(u.unit), u.low) << static_cast<unsigned>(u.unit);
  }
  // The lowest pair spells U+10000 and the highest U+10FFFF, the two ends of what pairs can reach.
  EXPECT_EQ(FromSurrogates(0xD800, 0xDC00), U'\x10000');
  EXPECT_EQ(FromSurrogates(0xD83D, 0xDE00), U'\x1F600');
  EXPECT_EQ(FromSurrogates(0xDBFF, 0xDFFF), U'\x10FFFF');
}

TEST(Utf16ToUtf8, ReadsEitherByteOrderAndMakesALoneHalfTheReplacementCharacter) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded zero bytes; each case reads its bytes little- or big-endian as
  // flagged.
  const struct {
    std::string bytes;
    bool bigEndian;
    std::string text;
  } cases[] = {
      {"a\0\x2A\x62"s, false, "a截"},  // U+622A 截
      {"\0a\x62\x2A"s, true, "a截"},
      {"\x3D\xD8\x00\xDE"s, false, "\xF0\x9F\x98\x80"},  // a pair: U+1F600
      {"\x3D\xD8z\0"s, false, "\xEF\xBF\xBDz"},          // a high half alone
      {"\x00\xDEz"s, false, "\xEF\xBF\xBD"},             // a low half, then an odd byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.bytes, c.bigEndian), c.text) << c.text;
  }
}

TEST(PlainTextSize, ALetterFromTheCjkScriptsOnIsASquareAndAnyOtherHalfOne) {
  // A wide letter is the font size wide and a narrow one half of it, rounded up letter by letter:
  // "ab" at 13 gives 7 + 7 = 14, 图 and "a" at 15 give 15 + 8 = 23. The height is the font size in
  // each case.
  const struct {
    const char* text;
    int font;
    int width;
  } cases[] = {
      {"", 12, 0},
      {"ab", 12, 12},
      {"ab", 13, 14},  // halves rounded up
      {"\xE2\xBA"
       "a",
       12, 0},                   // not well-formed
      {"\xE2\xBA\x80", 12, 12},  // U+2E80, the first wide letter
      {"\xE2\xB9\xBF", 12, 6},   // U+2E7F, the last narrow one
      {"\xE5\x9B\xBE"
       "a",
       15, 23},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainTextSize(c.text, c.font), (PixelSize{c.width, c.font})) << c.text;
  }
}

}  // namespace
}  // namespace morrowlin
