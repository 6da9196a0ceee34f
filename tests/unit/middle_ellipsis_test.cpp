// SPDX-License-Identifier: MIT
#include "core/middle_ellipsis.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/utf8.h"

namespace morrowlin {
namespace {

// Room for `count` characters, as a box of fixed-width letters would have.
auto AtMostCharacters(std::size_t count) {
  return [count](const std::string& text) {
    const auto codes = CodePoints(text);
    return codes && codes->size() <= count;
  };
}

TEST(MiddleEllipsis, ALongNameKeepsItsStartAndItsExtension) {
  const struct {
    const char* text;
    std::size_t room;
    const char* shown;
  } cases[] = {
      {"2026-12-14 截图.bmp", 17, "2026-12-14 截图.bmp"},  // fits as it is
      {"2026-12-14 这是很长的截图名字.bmp", 16, "2026-12-…图名字.bmp"},
      {"2026-12-14 这是很长的截图名字.bmp", 15, "2026-12…图名字.bmp"},
      {"ab😀😀😀😀cd", 5, "ab…cd"},  // four-byte characters counted whole
      {"abcdef", 1, "…"},
      {"abcdef", 0, "…"},  // nothing fits: the mark alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortenedInTheMiddle(c.text, AtMostCharacters(c.room)), c.shown)
        << c.text << " in " << c.room;
  }
}

TEST(MiddleEllipsis, TheMostThatFitsIsKeptAndNoCharacterIsCut) {
  // Room measured in bytes: Chinese characters take three, so the cut
  // must fall between them, and one more character would not fit.
  const std::string text = "下一个文件名：2026-12-14 07-14-50 这是很长的截图名字.bmp";
  for (std::size_t bytes = 3; bytes < text.size(); ++bytes) {
    const auto fits = [bytes](const std::string& t) { return t.size() <= bytes; };
    const std::string shown = ShortenedInTheMiddle(text, fits);
    ASSERT_TRUE(CodePoints(shown)) << bytes;
    EXPECT_TRUE(fits(shown)) << bytes << ": " << shown;
    const std::size_t cut = shown.find(kMiddleEllipsis);
    ASSERT_NE(cut, std::string::npos) << bytes;
    const std::string head = shown.substr(0, cut);
    const std::string tail = shown.substr(cut + kMiddleEllipsis.size());
    EXPECT_TRUE(text.starts_with(head)) << shown;
    EXPECT_TRUE(text.ends_with(tail)) << shown;
    // Half of what is kept at each end (the start one longer), and one
    // character more kept would not have fitted.
    const auto codes = CodePoints(text);
    const auto headCodes = CodePoints(head);
    const auto tailCodes = CodePoints(tail);
    ASSERT_TRUE(codes && headCodes && tailCodes);
    const std::size_t kept = headCodes->size() + tailCodes->size();
    EXPECT_EQ(headCodes->size(), kept - kept / 2) << shown;
    std::string longer;
    for (std::size_t i = 0; i < (kept + 1) - (kept + 1) / 2; ++i) AppendUtf8(longer, (*codes)[i]);
    longer += kMiddleEllipsis;
    for (std::size_t i = codes->size() - (kept + 1) / 2; i < codes->size(); ++i) {
      AppendUtf8(longer, (*codes)[i]);
    }
    EXPECT_FALSE(fits(longer)) << shown;
  }
}

TEST(MiddleEllipsis, TextThatIsNotUtf8IsGivenBackAsItIs) {
  const std::string broken = "ab\xE4\xB8";
  EXPECT_EQ(ShortenedInTheMiddle(broken, AtMostCharacters(1)), broken);
}

}  // namespace
}  // namespace morrowlin
