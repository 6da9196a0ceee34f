// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "platform/sim/sim_startup_entry.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "shell/settings_presenter.h"
#include "shell/tray_menu.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using R = sim::SimDesktop::Registration;

// Each test gets a MainWindow over the simulated desktop with a main window and a tray window of
// its own, loaded with a settings command that only counts how often settings open.
class TrayMenuTest : public testing::SimDesktopTest {
 protected:
  TrayMenuTest()
      : mainWindow_(desktop_.CreateWindowWithDefaultProcedure()),
        app_(desktop_, mainWindow_, desktop_.CreateWindowWithDefaultProcedure(), 1) {
    app_.SetSettingsCommand([this] { ++settingsShown_; });
    app_.Load();
  }
  // The shell's notification for a mouse message over the icon, as the tray
  // window's mouse-move sees it at `twipsPerPixel`.
  void Notify(int mouseMessage, double twipsPerPixel = 15) {
    // The message rides in the x coordinate, scaled by the display factor: at 15 twips per pixel,
    // 516 arrives as 7740.
    app_.OnTrayMouseMove(0, 0, mouseMessage * twipsPerPixel, 0);
  }
  void RightClickAndChoose(int command) {
    // The choice is queued before the press, so the menu the press opens returns it at once; 0
    // stands for a dismissed menu.
    desktop_.ChooseMenuItems({command});
    // 516, the press of the right button, is the one message that opens the menu.
    Notify(516);
  }

  WindowHandle mainWindow_;
  MainWindow app_;
  int settingsShown_ = 0;
};

TEST(TrayNotificationCode, CarriesTheMouseMessageInTheXCoordinate) {
  // Per the table the code is 0 for 512 and grows by 3840 with each message after it: 516 gives 4
  // x 3840 = 15360.
  const struct {
    int message;
    int code;
  } cases[] = {{512, 0},     {513, 3840},  {514, 7680}, {515, 11520},
               {516, 15360}, {517, 19200}, {518, 23040}};
  for (const auto& c : cases)
    EXPECT_EQ(TrayNotificationCode(c.message * 15.0), c.code) << c.message;
}

TEST_F(TrayMenuTest, OnlyThePressOfTheRightButtonOpensTheMenu) {
  // Every other mouse message is ignored.
  for (const int message : {512, 513, 514, 515, 517, 518}) Notify(message);
  Notify(516, 12);  // another display factor: the code no longer matches
  EXPECT_TRUE(desktop_.MenusShown().empty());
  Notify(516);
  EXPECT_EQ(desktop_.MenusShown().size(), 1u);
}

TEST_F(TrayMenuTest, TheMenuOffersCapturePinFolderSettingsAndExitAtThePointer) {
  desktop_.SetCursor({900, 700});
  Notify(516);
  ASSERT_EQ(desktop_.MenusShown().size(), 1u);
  const auto& menu = desktop_.MenusShown()[0];
  using Item = std::pair<std::uintptr_t, std::string>;
  // Id 0 marks the submenu heads, the placeholder of the empty recent list and the separator; a
  // slash names the submenu an item sits in.
  EXPECT_EQ(menu.items, (std::vector<Item>{{4, "截图"},
                                           {5, "贴图"},
                                           {0, "延时截图"},
                                           {6, "延时截图/3 秒"},
                                           {7, "延时截图/5 秒"},
                                           {8, "延时截图/10 秒"},
                                           {0, "最近截图"},
                                           {0, "最近截图/（无）"},
                                           {0, "最近截图/-"},
                                           {10, "最近截图/清除列表"},
                                           {3, "打开抓图目录"},
                                           {1, "设置"},
                                           {2, "退出程序"}}));
  EXPECT_EQ(menu.flags, 0x180u);
  EXPECT_EQ(menu.at.x, 900);
  EXPECT_EQ(menu.at.y, 700);
  // The menu opens at the cursor and belongs to the main window, and LiveMenus 0 shows it was
  // destroyed after use.
  EXPECT_EQ(menu.window, mainWindow_);
  EXPECT_EQ(desktop_.LiveMenus(), 0);
}

TEST_F(TrayMenuTest, AnItemTheMenuRefusesIsLoggedAndTheOthersAreStillOffered) {
  // Only the settings item is refused; the first two and last two items show the others still went
  // in.
  desktop_.RefuseMenuItem(MENU_SETTINGS);
  Notify(516);
  ASSERT_EQ(desktop_.MenusShown().size(), 1u);
  using Item = std::pair<std::uintptr_t, std::string>;
  const auto& items = desktop_.MenusShown()[0].items;
  EXPECT_EQ(std::vector<Item>(items.begin(), items.begin() + 2),
            (std::vector<Item>{{4, "截图"}, {5, "贴图"}}));
  EXPECT_EQ(std::vector<Item>(items.end() - 2, items.end()),
            (std::vector<Item>{{3, "打开抓图目录"}, {2, "退出程序"}}));
  ASSERT_FALSE(desktop_.LogLines().empty());
  EXPECT_EQ(desktop_.LogLines().back(), "menu: the item \"设置\" could not be added");
  EXPECT_EQ(desktop_.LiveMenus(), 0);
}

TEST_F(TrayMenuTest, ADismissedMenuChangesNothing) {
  // A marker that re-reading the settings file would replace, so it shows nothing was reloaded.
  app_.State().Selection.Left = 99;
  RightClickAndChoose(0);
  EXPECT_EQ(settingsShown_, 0);
  EXPECT_TRUE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(app_.State().Selection.Left, 99);
  EXPECT_FALSE(desktop_.Ended());
}

TEST_F(TrayMenuTest, ClosingTheSettingsWindowReRegistersAndReReadsEverything) {
  // The file as it stands when settings open; the command below rewrites it as a saving window
  // would.
  WriteConfig("[system]\nl=15\n");
  app_.SetSettingsCommand([this] {
    ++settingsShown_;
    WriteConfig("[system]\nkey1=ALT+1\nkey2=CTRL+W\nl=30\nt=15\nw=45\nh=60\n");
  });
  app_.State().Selection.Left = 450;  // chosen since the file was written
  RightClickAndChoose(MENU_SETTINGS);
  EXPECT_EQ(settingsShown_, 1);
  // Only the hotkeys of the rewritten file are registered: ALT+1 with modifier 1 for the overlay,
  // CTRL+W with modifier 2 for direct capture.
  EXPECT_EQ(desktop_.Registrations(), (std::vector<R>{R{mainWindow_, HOTKEY_OVERLAY, 1, '1'},
                                                      R{mainWindow_, HOTKEY_DIRECT, 2, 'W'}}));
  EXPECT_FALSE(desktop_.PressHotkey(os::ModControl, 'Q')) << "the old hotkey is gone";
  // The region comes back from the rewritten file, 30, not from the 450 in memory.
  EXPECT_EQ(app_.State().Selection.Left, 30);
}

TEST_F(TrayMenuTest, TheMenuStaysUsableWhileTheSettingsWindowIsOpen) {
  const struct {
    const char* what;
    int choice;
    std::vector<int> answers;  // to the exit question
    int broughtToFront;
    int closed;
    bool ended;
  } cases[] = {
      {"设置 again", MENU_SETTINGS, {}, 1, 0, false},
      {"退出程序, cancelled", MENU_EXIT, {os::IdCancel}, 0, 0, false},
      {"退出程序, confirmed", MENU_EXIT, {os::IdOk}, 0, 1, true},
  };
  for (const auto& c : cases) {
    // Each case runs in a desktop of its own under its own directory, so the cases share no state.
    sim::SimDesktop desktop(root_ / std::to_string(c.choice) / std::to_string(c.ended));
    MainWindow app(desktop, desktop.CreateWindowWithDefaultProcedure(),
                   desktop.CreateWindowWithDefaultProcedure(), 1);
    int shown = 0;
    int broughtToFront = 0;
    int closed = 0;
    app.SetSettingsCommand([&] {
      ++shown;
      // The tray icon is right-clicked while the window is open.
      desktop.ChooseMenuItems({c.choice});
      desktop.AnswerMessageBoxes(c.answers);
      app.OnTrayMouseMove(0, 0, 516 * 15.0, 0);
      EXPECT_EQ(desktop.MenusShown().size(), 2u) << c.what;
      EXPECT_FALSE(desktop.Ended()) << c.what << ": not while the window is open";
    });
    // These let the test see the open window brought forward or closed where a second window would
    // otherwise be shown.
    app.SetOpenSettingsCommands([&] { ++broughtToFront; }, [&] { ++closed; });
    app.Load();
    desktop.ChooseMenuItems({MENU_SETTINGS});
    app.OnTrayMouseMove(0, 0, 516 * 15.0, 0);

    // A second 设置 only brings the open window forward; a confirmed exit closes it, and the program
    // ends after the window returns, dropping every hotkey.
    EXPECT_EQ(shown, 1) << c.what << ": one window only";
    EXPECT_EQ(broughtToFront, c.broughtToFront) << c.what;
    EXPECT_EQ(closed, c.closed) << c.what;
    EXPECT_EQ(desktop.MessageBoxesShown().size(), c.answers.size()) << c.what;
    EXPECT_EQ(desktop.Ended(), c.ended) << c.what;
    EXPECT_EQ(desktop.Registrations().empty(), c.ended) << c.what;
  }
}

// The settings window as a user leaves it: opened, and saved unchanged.
class UnchangedSettingsView : public SettingsView {
 public:
  // An unset box reads as empty through the map's operator[], so Save gets back whatever Load
  // wrote.
  std::string Text(SettingsBox box) override { return texts_[box]; }
  void SetText(SettingsBox box, const std::string& text) override { texts_[box] = text; }
  bool NotifyChecked() override { return notify_; }
  void SetNotifyChecked(bool checked) override { notify_ = checked; }
  bool Checked(SettingsCheck box) override { return checks_[static_cast<int>(box)]; }
  void SetChecked(SettingsCheck box, bool checked) override {
    checks_[static_cast<int>(box)] = checked;
  }
  WindowHandle Window() override { return 0; }

 private:
  std::map<SettingsBox, std::string> texts_;
  // Both checks start off and the notify check on.
  std::array<bool, 2> checks_{};
  bool notify_ = true;
};

TEST_F(TrayMenuTest, ARegionChosenWhileConfigIniCannotBeWrittenOutlivesTheSettingsWindow) {
  const std::string shots = (root_ / "shots").string();
  // Region 15,15,150,150 and a shots folder inside the test root.
  WriteConfig("[system]\npath=" + shots + "\nl=15\nt=15\nw=150\nh=150\n");
  RightClickAndChoose(MENU_SETTINGS);  // reads the old region
  ASSERT_EQ(app_.State().Selection.Width, 150);

  // From here the settings file can no longer be written.
  desktop_.MakeReadOnly(desktop_.AppDir());
  app_.SetOverlayCommand([this] {
    // What the overlay does with a region answered 否 (clipboard).
    ProgramState& state = app_.State();
    state.Selection.Left = 300;
    state.Selection.Top = 450;
    state.Selection.Width = 600;
    state.Selection.Height = 300;
    // The write fails and is logged, as checked below, while the new region stays in memory.
    EXPECT_FALSE(WriteSelection(state, desktop_));
  });
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  EXPECT_FALSE(desktop_.LogLines().empty());

  bool saved = true;
  app_.SetSettingsCommand([this, &saved] {
    UnchangedSettingsView view;
    sim::SimStartupEntry startup("C:\\Morrowlin.exe");
    SettingsPresenter window(app_.State(), desktop_, view, startup);
    window.Load();
    // Saving fails against the read-only directory, and the region must not be reloaded from the
    // old file.
    saved = window.Save();
  });
  RightClickAndChoose(MENU_SETTINGS);
  EXPECT_FALSE(saved);
  EXPECT_EQ(app_.State().Selection.Left, 300);
  EXPECT_EQ(app_.State().Selection.Top, 450);
  EXPECT_EQ(app_.State().Selection.Width, 600);
  EXPECT_EQ(app_.State().Selection.Height, 300);

  // The direct capture takes the new region: 40 x 20 pixels, 38 x 18 inside
  // the outline.
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  const auto capture =
      testing::ReadBytes(sim::SimDesktop::HostPath(shots) / "2008-04-12 15-10-58.bmp");
  // A 54-byte header plus 18 rows of 38 pixels: 38*3 = 114 bytes, padded to 116.
  ASSERT_EQ(capture.size(), 54u + 116 * 18);
  // Bytes 18 and 22 of the header start the width and the height.
  EXPECT_EQ(capture[18], 38);
  EXPECT_EQ(capture[22], 18);

  desktop_.MakeWritable(desktop_.AppDir());
  desktop_.AnswerMessageBoxes({os::IdOk});
  // Exiting with the directory writable again saves the region kept in memory.
  RightClickAndChoose(MENU_EXIT);
  for (const auto& [key, value] : {std::pair{"l", "300"}, std::pair{"t", "450"},
                                   std::pair{"w", "600"}, std::pair{"h", "300"}}) {
    EXPECT_EQ(ReadIni(desktop_, "system", key, "", ConfigFile()), value) << key;
  }
}

TEST_F(TrayMenuTest, ExitAsksAndOnlyOkShutsDown) {
  // A width that only saving on exit can put in the file.
  app_.State().Selection.Width = 3030;
  desktop_.AnswerMessageBoxes({os::IdCancel});
  RightClickAndChoose(MENU_EXIT);
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1u);
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].text, "你确定要退出程序吗?");
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].title, "提示");
  EXPECT_EQ(desktop_.MessageBoxesShown()[0].type, os::MbOkCancel);
  EXPECT_FALSE(desktop_.Ended());
  // Cancel keeps both hotkeys and the tray icon.
  EXPECT_EQ(desktop_.Registrations().size(), 2u);
  EXPECT_EQ(desktop_.TrayIcons().size(), 1u);

  desktop_.AnswerMessageBoxes({os::IdOk});
  RightClickAndChoose(MENU_EXIT);
  EXPECT_TRUE(desktop_.Ended());
  EXPECT_TRUE(desktop_.Registrations().empty());
  EXPECT_TRUE(desktop_.TrayIcons().empty());
  EXPECT_EQ(ReadIni(desktop_, "system", "w", "", ConfigFile()), "3030");
}

TEST_F(TrayMenuTest, ARightClickWhileTheMenuIsOpenOpensNoSecondOne) {
  // The second press arrives while the first menu is still modal and is ignored.
  desktop_.WhileModal([this] { Notify(516); });
  RightClickAndChoose(0);
  EXPECT_EQ(desktop_.MenusShown().size(), 1u);
}

}  // namespace
}  // namespace morrowlin
