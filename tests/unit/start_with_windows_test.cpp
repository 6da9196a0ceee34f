// SPDX-License-Identifier: MIT
// 开机时启动: the Run value written, removed and read back, also for a
// program moved since it was written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sim/sim_startup_entry.h"
#include "settings/start_with_windows.h"

namespace morrowlin {
namespace {

const std::string kProgram = "D:\\工具\\Morrowlin\\Morrowlin.exe";
const std::string kQuoted = "\"" + kProgram + "\"";

TEST(StartWithWindows, TheBoxShowsCheckedOnlyWhenTheValueNamesThisProgram) {
  const struct {
    std::optional<std::string> value;
    bool checked;
  } cases[] = {
      {std::nullopt, false},
      {kQuoted, true},
      {kProgram, true},  // written by hand without quotes
      {"\"d:\\工具\\MORROWLIN\\morrowlin.EXE\"", true},
      {kQuoted + " /tray", true},
      {"  " + kQuoted + "  ", true},
      {"\"C:\\Old\\Morrowlin.exe\"", false},  // the program was moved since
      {"\"" + kProgram, false},               // no closing quote
      {"\"D:\\工具\\Morrowlin\\Morrowlin.exe.bak\"", false},
      {"", false},
  };
  for (const auto& c : cases) {
    sim::SimStartupEntry entry(kProgram);
    entry.SetValue(c.value);
    EXPECT_EQ(StartsWithWindows(entry), c.checked) << c.value.value_or("(none)");
  }
}

TEST(StartWithWindows, SaveWritesTheQuotedPathAndReadsItBack) {
  sim::SimStartupEntry entry(kProgram);
  EXPECT_EQ(ApplyStartWithWindows(entry, true), StartupChange::Written);
  EXPECT_EQ(entry.Value(), kQuoted);
  EXPECT_TRUE(StartsWithWindows(entry));
  // Saved again unchanged: the registry is left alone.
  EXPECT_EQ(ApplyStartWithWindows(entry, true), StartupChange::Unchanged);
  EXPECT_EQ(entry.Changes(), 1);

  EXPECT_EQ(ApplyStartWithWindows(entry, false), StartupChange::Removed);
  EXPECT_EQ(entry.Value(), std::nullopt);
  EXPECT_FALSE(StartsWithWindows(entry));
  EXPECT_EQ(ApplyStartWithWindows(entry, false), StartupChange::Unchanged);
  EXPECT_EQ(entry.Changes(), 2);
}

TEST(StartWithWindows, AMovedProgramShowsClearedAndIsWrittenAnewOrRemoved) {
  sim::SimStartupEntry entry(kProgram);
  ApplyStartWithWindows(entry, true);
  entry.MoveProgram("E:\\新\\Morrowlin.exe");
  EXPECT_FALSE(StartsWithWindows(entry));
  EXPECT_EQ(ApplyStartWithWindows(entry, true), StartupChange::Written);
  EXPECT_EQ(entry.Value(), "\"E:\\新\\Morrowlin.exe\"");

  entry.MoveProgram(kProgram);
  EXPECT_FALSE(StartsWithWindows(entry));
  // Left cleared, the stale value would start a program that is gone.
  EXPECT_EQ(ApplyStartWithWindows(entry, false), StartupChange::Removed);
  EXPECT_EQ(entry.Value(), std::nullopt);
}

TEST(StartWithWindows, ARefusedWriteOrRemovalIsSaid) {
  sim::SimStartupEntry entry(kProgram);
  entry.FailWrites(true);
  EXPECT_EQ(ApplyStartWithWindows(entry, true), StartupChange::NotWritten);
  EXPECT_EQ(entry.Value(), std::nullopt);
  entry.SetValue(kQuoted);
  EXPECT_EQ(ApplyStartWithWindows(entry, false), StartupChange::NotRemoved);
  EXPECT_EQ(entry.Value(), kQuoted);

  sim::SimStartupEntry nowhere("");  // the program's own path could not be had
  EXPECT_EQ(ApplyStartWithWindows(nowhere, true), StartupChange::NotWritten);
  EXPECT_EQ(nowhere.Value(), std::nullopt);
}

}  // namespace
}  // namespace morrowlin
