// SPDX-License-Identifier: MIT
// The tray menu's 延时截图 (a countdown, then the overlay; 取消延时) and
// 最近截图 (the files written lately, opened or pinned; 清除列表).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/input_state.h"
#include "recording_pin_windows.h"
#include "screen_bitmap.h"
#include "shell/main_window.h"
#include "shell/tray_menu.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using Item = std::pair<std::uintptr_t, std::string>;

// Stands in for the countdown window and records each call in order, so a test can compare the
// whole sequence.
class RecordingCountdown : public CountdownView {
 public:
  void Show(int secondsLeft) override { shown.push_back(secondsLeft); }
  void Hide() override { shown.push_back(0); }
  // Each Show's seconds, 0 for each Hide.
  std::vector<int> shown;
};

// A main window on the simulated desktop whose countdown, overlay command, pin windows and
// modifier keys are replaced by recorders that the tests read back.
class EverydayMenuTest : public testing::SimDesktopTest {
 protected:
  EverydayMenuTest()
      : app_(desktop_, desktop_.CreateWindowWithDefaultProcedure(),
             desktop_.CreateWindowWithDefaultProcedure(), 1) {
    desktop_.PaintTestPattern();
    app_.SetCountdownView(&countdown_);
    app_.SetOverlayCommand([this] { ++overlaysOpened_; });
    app_.SetPinWindows(&pins_);
    // The lambda reads modifiers_ through this each time a command runs, so a test can change it
    // between choices, as the Shift test does.
    app_.SetModifierQuery([this] { return modifiers_; });
  }
  void Load(const std::string& config) {
    WriteConfig(config);
    app_.Load();
  }
  // Queues one choice and then shows the tray menu, which takes it; Choose(0) picks no command and
  // leaves the shown menu's items to be read.
  void Choose(int command) {
    desktop_.ChooseMenuItems({command});
    app_.ShellMainMenu();
  }
  // What the last menu offered under `submenu`.
  std::vector<Item> Submenu(const std::string& submenu) const {
    // Submenu items are listed flat as submenu/label; only items starting with the prefix are
    // kept, with the prefix cut off, so 最近截图/shot.bmp becomes shot.bmp.
    std::vector<Item> items;
    for (const Item& item : desktop_.MenusShown().back().items) {
      if (item.second.rfind(submenu + "/", 0) == 0) {
        items.emplace_back(item.first, item.second.substr(submenu.size() + 1));
      }
    }
    return items;
  }
  // Builds the full path in the capture folder, in the same form recent.txt stores it and files
  // are opened by.
  std::string Cap(const std::string& name) const { return desktop_.AppDir() + "\\cap\\" + name; }

  RecordingCountdown countdown_;
  testing::RecordingPinWindows pins_;
  int overlaysOpened_ = 0;
  int modifiers_ = 0;
  // Declared last, so it is built after the recorders it is handed pointers to and destroyed
  // before them.
  MainWindow app_;
};

TEST_F(EverydayMenuTest, ADelayCountsDownThenOpensTheOverlayOnce) {
  Load("");
  Choose(MENU_DELAY_FIRST);  // 3 秒
  EXPECT_TRUE(app_.DelayRunning());
  app_.OnDelayTick();
  app_.OnDelayTick();
  EXPECT_EQ(overlaysOpened_, 0);
  app_.OnDelayTick();
  EXPECT_EQ(overlaysOpened_, 1);
  // Worked: Show(3) when chosen, the first two ticks show 2 and 1, and the third tick hides (0)
  // and only then opens the overlay.
  EXPECT_EQ(countdown_.shown, (std::vector<int>{3, 2, 1, 0})) << "hidden before the overlay";
  app_.OnDelayTick();
  EXPECT_EQ(overlaysOpened_, 1) << "a late tick opens nothing";

  // 10 秒 started while 5 秒 counts starts over from ten.
  countdown_.shown.clear();
  Choose(MENU_DELAY_FIRST + 1);
  app_.OnDelayTick();
  Choose(MENU_DELAY_FIRST + 2);
  // 5 is shown, one tick shows 4, then choosing 10 秒 shows 10 with no hide in between.
  EXPECT_EQ(countdown_.shown, (std::vector<int>{5, 4, 10}));
}

TEST_F(EverydayMenuTest, CancellingFromTheMenuOrTheCountdownOpensNothing) {
  Load("");
  Choose(0);
  EXPECT_EQ(Submenu("延时截图"), (std::vector<Item>{{6, "3 秒"}, {7, "5 秒"}, {8, "10 秒"}}))
      << "取消延时 only while a delay counts";
  Choose(MENU_DELAY_FIRST);
  Choose(0);
  // Once a delay is counting, 取消延时 is added as the submenu's last item.
  EXPECT_EQ(Submenu("延时截图").back(), (Item{MENU_CANCEL_DELAY, "取消延时"}));
  Choose(MENU_CANCEL_DELAY);
  EXPECT_FALSE(app_.DelayRunning());
  for (int i = 0; i < 5; ++i) app_.OnDelayTick();
  EXPECT_EQ(overlaysOpened_, 0);

  // A click on the countdown window.
  Choose(MENU_DELAY_FIRST + 1);
  app_.OnDelayTick();
  app_.CancelDelay();
  for (int i = 0; i < 5; ++i) app_.OnDelayTick();
  EXPECT_EQ(overlaysOpened_, 0);
  EXPECT_EQ(countdown_.shown.back(), 0) << "hidden";
}

TEST_F(EverydayMenuTest, TheRecentListHoldsTheFilesWrittenNewestFirstAcrossRuns) {
  // recent=2 keeps two entries; l, t, w and h remember the region that the hotkeys capture.
  Load("[system]\nkey5=F7\nrecent=2\nl=150\nt=75\nw=300\nh=150\n");
  // Three captures in one simulated second write the plain name, (2) and (3); only the two newest
  // stay listed.
  ASSERT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  ASSERT_TRUE(desktop_.PressHotkey(0, 0x76));
  ASSERT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  Choose(0);
  // The limit of two: the oldest has dropped off.
  EXPECT_EQ(Submenu("最近截图"), (std::vector<Item>{{100, "2008-04-12 15-10-58 (3).bmp"},
                                                    {101, "2008-04-12 15-10-58 (2).bmp"},
                                                    {0, "-"},
                                                    {10, "清除列表"}}));
  // recent.txt holds full paths, newest first, each line ending in CR LF.
  EXPECT_EQ(
      testing::ReadText(AppPath("recent.txt")),
      Cap("2008-04-12 15-10-58 (3).bmp") + "\r\n" + Cap("2008-04-12 15-10-58 (2).bmp") + "\r\n");

  // A file deleted meanwhile is left out; the list outlives the run.
  std::filesystem::remove(AppPath("cap/2008-04-12 15-10-58 (3).bmp"));
  // A second main window loading the same folder stands for the program's next run.
  MainWindow next(desktop_, desktop_.CreateWindowWithDefaultProcedure(),
                  desktop_.CreateWindowWithDefaultProcedure(), 1);
  next.Load();
  desktop_.ChooseMenuItems({0});
  next.ShellMainMenu();
  EXPECT_EQ(Submenu("最近截图").front(), (Item{100, "2008-04-12 15-10-58 (2).bmp"}));

  // Two queued choices: the first menu clears the list, and the second only shows the menu again
  // so it can be read.
  desktop_.ChooseMenuItems({MENU_CLEAR_RECENT, 0});
  next.ShellMainMenu();
  next.ShellMainMenu();
  EXPECT_EQ(Submenu("最近截图").front(), (Item{0, "（无）"}));
  // recent.txt reads back empty after the list is cleared.
  EXPECT_EQ(testing::ReadText(AppPath("recent.txt")), "");
}

TEST_F(EverydayMenuTest, ARecentListEditedByHandOffersOnlyPictureFilesThatExist) {
  Load("[system]\n");
  std::filesystem::create_directories(AppPath("cap/folder"));
  std::filesystem::create_directories(AppPath("cap/folder.png"));
  testing::WriteText(AppPath("cap/notes.txt"), "hello");
  testing::WriteText(AppPath("cap/shot.bmp"), "BM");
  // In order, the entries are a folder, a folder with a picture extension, a folder path ending in
  // a backslash, a missing file, a text file and one real bitmap.
  testing::WriteText(AppPath("recent.txt"), Cap("folder") + "\r\n" + Cap("folder.png") + "\r\n" +
                                                Cap("folder") + "\\\r\n" + Cap("gone.png") +
                                                "\r\n" + Cap("notes.txt") + "\r\n" +
                                                Cap("shot.bmp") + "\r\n");
  app_.Load();
  Choose(0);
  // Nothing else could be opened or pinned: a folder or another file is not
  // what 最近截图 offers, whatever the file says.
  EXPECT_EQ(Submenu("最近截图"),
            (std::vector<Item>{{100, "shot.bmp"}, {0, "-"}, {10, "清除列表"}}));
}

TEST_F(EverydayMenuTest, ARecentListSavedByHandInTheSystemCodePageKeepsItsNames) {
  Load("[system]\n");
  // "café.bmp" as a Latin-1 byte, which is how the simulated code page spells
  // it; a line in UTF-8 beside it stays as it is.
  testing::WriteText(AppPath("cap/café.bmp"), "BM");
  testing::WriteText(AppPath("cap/截图.bmp"), "BM");
  testing::WriteText(AppPath("recent.txt"), Cap("caf\xE9.bmp") + "\r\n" + Cap("截图.bmp") + "\r\n");
  app_.Load();
  Choose(0);
  EXPECT_EQ(Submenu("最近截图"),
            (std::vector<Item>{{100, "café.bmp"}, {101, "截图.bmp"}, {0, "-"}, {10, "清除列表"}}));
}

TEST_F(EverydayMenuTest, ALongNameIsListedByItsStartAndItsEndAndOpensWhole) {
  Load("[system]\n");
  // A name of the longest pattern the settings take, 200 letters, and one
  // of Chinese characters with an "&", which the menu shows doubled: each
  // within 64 columns, a Chinese character taking two.
  const std::string latin = "2026-12-14 " + std::string(185, 'x') + ".bmp";
  std::string chinese = "A&B ";
  for (int i = 0; i < 8; ++i) chinese += "很长的截图名字";
  chinese += ".png";
  for (const std::string& name : {latin, chinese}) {
    testing::WriteText(AppPath("cap/" + name), "BM");
  }
  testing::WriteText(AppPath("recent.txt"), Cap(latin) + "\r\n" + Cap(chinese) + "\r\n");
  app_.Load();
  Choose(0);
  const std::vector<Item> items = Submenu("最近截图");
  ASSERT_EQ(items.size(), 4U);
  EXPECT_EQ(items[0].second,
            "2026-12-14 " + std::string(21, 'x') + "…" + std::string(27, 'x') + ".bmp");
  // The && in the label shows as a single &, and each Chinese character counts as two columns
  // toward the limit.
  EXPECT_EQ(items[1].second, "A&&B 很长的截图名字很长的截图名字…长的截图名字很长的截图名字.png");
  // The second entry opens under its full, unshortened path.
  Choose(MENU_RECENT_FIRST + 1);
  EXPECT_EQ(desktop_.OpenedFiles(), (std::vector<std::string>{Cap(chinese)}));
}

TEST_F(EverydayMenuTest, RecentZeroKeepsNoList) {
  // recent=0 turns the list off: a capture adds nothing to it and recent.txt is never created.
  Load("[system]\nrecent=0\nl=150\nt=75\nw=300\nh=150\n");
  ASSERT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  Choose(0);
  EXPECT_EQ(Submenu("最近截图").front(), (Item{0, "（无）"}));
  EXPECT_FALSE(std::filesystem::exists(AppPath("recent.txt")));
}

TEST_F(EverydayMenuTest, ChoosingAFileOpensItAndWithShiftPinsIt) {
  Load("[system]\nl=150\nt=75\nw=300\nh=150\n");
  ASSERT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  // Without Shift, the chosen entry is handed to the desktop to open and the pin recorder stays
  // empty.
  Choose(MENU_RECENT_FIRST);
  EXPECT_EQ(desktop_.OpenedFiles(), (std::vector<std::string>{Cap("2008-04-12 15-10-58.bmp")}));
  EXPECT_TRUE(pins_.opened.empty());

  // With Shift held, the same choice pins the file instead: an 18 x 8 pin whose pixels are the
  // file's.
  modifiers_ = kShiftHeld;
  Choose(MENU_RECENT_FIRST);
  ASSERT_EQ(pins_.opened.size(), 1u);
  EXPECT_EQ(pins_.opened[0].size, (PixelSize{18, 8}));
  EXPECT_EQ(pins_.opened[0].bitmapFile, testing::GrabScreenBitmap(desktop_, 11, 6, 18, 8));
  EXPECT_EQ(desktop_.OpenedFiles().size(), 1u) << "pinned, not opened";
}

TEST(CountdownPlace, BesideThePointerAndWhollyOnItsMonitor) {
  const PixelSize size{44, 32};
  const struct {
    const char* what;
    Point pointer;
    PixelRect monitor;
    Point expected;
  } cases[] = {
      {"below and right of the pointer", {100, 200}, {0, 0, 1024, 768}, {120, 220}},
      {"left of it at the right edge", {1000, 300}, {0, 0, 1024, 768}, {936, 320}},
      {"above it at the bottom", {500, 760}, {0, 0, 1024, 768}, {520, 708}},
      {"above and left in the bottom-right corner, where the tray is",
       {1015, 755},
       {0, 0, 1024, 768},
       {951, 703}},
      {"on a monitor left of the primary", {-10, 690}, {-800, 100, 800, 600}, {-74, 638}},
      {"kept on a monitor too small for either side", {20, 20}, {0, 0, 60, 40}, {0, 0}},
  };
  for (const auto& c : cases) {
    // Worked with a 44 x 32 box placed 20 from the pointer: at 1000, 300 the box would end at 1000
    // + 20 + 44 = 1064, past 1024, so it goes left to 1000 - 20 - 44 = 936. On the 60 x 40 monitor
    // neither side fits, so the box is held at 0, 0.
    const PixelRect placed = PlaceCountdown(c.pointer, size, 20, c.monitor);
    EXPECT_EQ((Point{placed.x, placed.y}), c.expected) << c.what;
    EXPECT_EQ((PixelSize{placed.w, placed.h}), size) << c.what;
  }
}

}  // namespace
}  // namespace morrowlin
