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
