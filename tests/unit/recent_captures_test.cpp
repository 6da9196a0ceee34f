// SPDX-License-Identifier: MIT
#include "core/recent_captures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morrowlin {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentCaptures, TheNewestComesFirstAndTheOldestDropsOffAtTheLimit) {
  RecentCaptures recent(3);
  for (const char* path : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) recent.Add(path);
  EXPECT_EQ(recent.Paths(), (Paths{"d.bmp", "c.bmp", "b.bmp"}));
  recent.Add("b.bmp");  // written again: moves up, not listed twice
  EXPECT_EQ(recent.Paths(), (Paths{"b.bmp", "d.bmp", "c.bmp"}));
}

TEST(RecentCaptures, ALimitOfNothingKeepsNoList) {
  RecentCaptures recent(0);
  recent.Add("a.bmp");
  EXPECT_TRUE(recent.Paths().empty());
  EXPECT_TRUE(RecentCaptures::FromText("a.bmp\r\nb.bmp\r\n", 0).Paths().empty());
}

TEST(RecentCaptures, TheFileIsReadBackAsWrittenWithinTheLimit) {
  RecentCaptures recent(10);
  recent.Add("C:\\cap\\一.png");
  recent.Add("C:\\cap\\two (2).bmp");
  EXPECT_EQ(RecentCaptures::FromText(recent.ToText(), 10).Paths(), recent.Paths());

  // Blank lines, a path listed twice and lines beyond the limit are left out.
  const auto read = RecentCaptures::FromText("x.bmp\n\n  \ny.bmp\nx.bmp\nz.bmp\nw.bmp", 3);
  EXPECT_EQ(read.Paths(), (Paths{"x.bmp", "y.bmp", "z.bmp"}));
}

TEST(RecentCaptures, AListSavedAgainInNotepadKeepsItsFirstPath) {
  using namespace std::string_literals;
  const Paths expected{"C:\\cap\\一.png", "C:\\cap\\😀.bmp", "C:\\b.bmp"};
  // "C:\cap\一.png", "C:\cap\😀.bmp" (a surrogate pair), "C:\b.bmp", one a line.
  const std::u16string lines = u"C:\\cap\\一.png\r\nC:\\cap\\😀.bmp\r\nC:\\b.bmp\r\n";
  std::string littleEndian = "\xFF\xFE";
  std::string bigEndian = "\xFE\xFF";
  for (const char16_t unit : lines) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    littleEndian += {low, high};
    bigEndian += {high, low};
  }
  const struct {
    const char* saved;
    std::string text;
  } cases[] = {
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "C:\\cap\\一.png\r\nC:\\cap\\😀.bmp\r\nC:\\b.bmp\r\n"},
      {"UTF-16, little-endian", littleEndian},
      {"UTF-16, big-endian", bigEndian},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecentCaptures::FromText(c.text, 10).Paths(), expected) << c.saved;
  }
  // A lone half of a pair spoils its line only; a last odd byte is dropped.
  std::string broken = "\xFF\xFE"s + "a\0\x00\xD8.\0b\0\n\0c\0.\0b\0\x01"s;
  EXPECT_EQ(RecentCaptures::FromText(broken, 10).Paths(), (Paths{"a\xEF\xBF\xBD.b", "c.b"}));
}

TEST(RecentCaptures, ALineThatIsNotUtf8IsReadInTheCodePageOrLeftOut) {
  // The code page here: "\xD6\xD0" is 中, any other byte beyond ASCII is no
  // text.
  const RecentCaptures::CodePageReader gbk = [](const std::string& line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 2, "\xD6\xD0") == 0) {
        text += "中";
        ++i;
      } else if (static_cast<unsigned char>(line[i]) < 0x80) {
        text += line[i];
      } else {
        return std::optional<std::string>();
      }
    }
    return std::optional<std::string>(text);
  };
  const std::string stored = "C:\\\xD6\xD0.bmp\r\nC:\\\xFF.bmp\r\nC:\\一.png\r\nC:\\中.bmp\r\n";
  EXPECT_EQ(RecentCaptures::FromText(stored, 10, gbk).Paths(), (Paths{"C:\\中.bmp", "C:\\一.png"}));
  // Without a code page the lines that are not UTF-8 are left out.
  EXPECT_EQ(RecentCaptures::FromText(stored, 10).Paths(), (Paths{"C:\\一.png", "C:\\中.bmp"}));
}

TEST(RecentCaptures, MissingFilesAreLeftOutAndClearingEmptiesIt) {
  RecentCaptures recent(10);
  for (const char* path : {"gone.bmp", "here.bmp", "also-gone.png"}) recent.Add(path);
  recent.KeepExisting([](const std::string& path) { return path == "here.bmp"; });
  EXPECT_EQ(recent.Paths(), (Paths{"here.bmp"}));
  recent.Clear();
  EXPECT_TRUE(recent.Paths().empty());
}

}  // namespace
}  // namespace morrowlin
