// SPDX-License-Identifier: MIT
#include "core/name_pattern.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ui_texts.h"

namespace morrowlin {
namespace {

// The fields are given in the order the expected names show them: year, month, day, hour, minute,
// second, then the window title.
const NameValues kMorning{2026, 3, 7, 9, 5, 2, "记事本 - a.txt"};

// Reports every name as free, so a counter starts at 1.
bool NothingTaken(const std::string&) { return false; }

TEST(NamePattern, WithoutAPatternTheNamesAreTheTimeStampedOnesOfOld) {
  EXPECT_EQ(NameFromPattern(kDefaultNamePattern, kMorning, NothingTaken), "2026-03-07 09-05-02");
}

TEST(NamePattern, TokensStandForTheirValues) {
  struct Case {
    const char* pattern;
    const char* name;
  };
  // "a}b" shows that a closing brace with no opening one is kept as plain text.
  const Case cases[] = {
      {"{yyyy}{MM}{dd}_{HH}{mm}{ss}", "20260307_090502"},
      {"截图 {yy}.{MM}.{dd}", "截图 26.03.07"},
      {"{title} {HH}-{mm}", "记事本 - a.txt 09-05"},
      {"shot-{n}", "shot-1"},
      {"shot-{nnn}", "shot-001"},
      {"plain", "plain"},
      {"a}b", "a}b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatternProblem(c.pattern), std::nullopt) << c.pattern;
    EXPECT_EQ(NameFromPattern(c.pattern, kMorning, NothingTaken), c.name) << c.pattern;
  }
}

// 01 and 02 are taken, so the counter takes 03, the lowest free number, even though 04 is taken
// too. {nn} pads to two digits.
TEST(NamePattern, TheCounterTakesTheLowestNumberNoFileHas) {
  const std::set<std::string> taken{"shot-01", "shot-02", "shot-04"};
  const auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
  EXPECT_EQ(NameFromPattern("shot-{nn}", kMorning, isTaken), "shot-03");
}

TEST(NamePattern, PatternsThatCannotMakeAValidNameAreRefusedWithTheReason) {
  struct Case {
    std::string pattern;
    std::string reason;
  };
  // "..." and blanks alone count as empty. Reserved device names are refused in any case and even
  // with an extension, as in "lpt1.x".
  const Case cases[] = {
      {"a:b", std::string(kPatternBadCharacter) + ":"},
      {"a/b", std::string(kPatternBadCharacter) + "/"},
      {"a?{n}", std::string(kPatternBadCharacter) + "?"},
      {"tab\there", std::string(kPatternBadCharacter) + "\t"},
      {"{date}", std::string(kPatternUnknownToken) + "{date}"},
      {"{YYYY}", std::string(kPatternUnknownToken) + "{YYYY}"},
      {"shot {n", kPatternUnclosedBrace},
      {"", kPatternEmpty},
      {"...", kPatternEmpty},
      {"  ", kPatternEmpty},
      {"CON", kPatternReservedName},
      {"lpt1.x", kPatternReservedName},
      {std::string(201, 'a'), kPatternTooLong},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatternProblem(c.pattern), c.reason) << c.pattern;
  }
  // 200 characters is accepted and 201 refused, so 200 is the longest pattern allowed.
  EXPECT_EQ(PatternProblem(std::string(200, 'a')), std::nullopt);
}

TEST(NamePattern, ABadPatternOrAnEmptyNameFallsBackToTheTimeStamp) {
  EXPECT_EQ(NameFromPattern("a:b", kMorning, NothingTaken), "2026-03-07 09-05-02");
  NameValues untitled = kMorning;
  untitled.title = "  ";
  EXPECT_EQ(NameFromPattern("{title}", untitled, NothingTaken), "2026-03-07 09-05-02");
}

// The second argument limits UTF-16 units: each Chinese character here counts as one unit, and an
// emoji counts as two.
TEST(NamePattern, ATitleIsMadeSafeAndCutToFit) {
  EXPECT_EQ(SafeTitle("C:\\a/b*c?\"d<e>f|g", 200), "C__a_b_c__d_e_f_g");
  EXPECT_EQ(SafeTitle("  report. ", 200), "report");
  EXPECT_EQ(SafeTitle("line\none", 200), "line_one");
  EXPECT_EQ(SafeTitle("截图工具", 2), "截图");
  // A letter outside the basic plane takes two units and is never split.
  EXPECT_EQ(SafeTitle("a\xF0\x9F\x98\x80"
                      "b",
                      2),
            "a");

  NameValues longTitle = kMorning;
  longTitle.title = std::string(500, 'x');
  const std::string name = NameFromPattern("{HH}{mm} {title}", longTitle, NothingTaken);
  // The whole name is cut to kMaxPatternNameUnits. With ASCII letters one byte is one unit, so the
  // size in bytes equals the limit. The cut falls in the title, so the time at the start is kept.
  EXPECT_EQ(name.size(), kMaxPatternNameUnits);
  EXPECT_EQ(name.substr(0, 5), "0905 ");
}

}  // namespace
}  // namespace morrowlin
