// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/sim/sim_startup_entry.h"
#include "recording_overlay_view.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "shell/overlay_presenter.h"
#include "shell/owned_window.h"
#include "shell/settings_presenter.h"
#include "shell/single_instance.h"
#include "shell/tray_menu.h"
#include "sim_fixture.h"
#include "temp_folder.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;
using testing::WriteText;

// The tray record must carry this exact handle back.
constexpr IconHandle kIcon = 0x4242;
// When a send returns this value, the message reached the window's default procedure.
constexpr MessageResult kDefaultResult = 77;

// Members are built in declaration order, so originalProcedure_ is read before MainWindow exists.
// Tests can then check that Load replaces the procedure and that Shutdown restores it.
class MainWindowTest : public testing::SimDesktopTest {
 protected:
  MainWindowTest()
      : mainWindow_(desktop_.CreateWindowWithDefaultProcedure(kDefaultResult)),
        trayWindow_(desktop_.CreateWindowWithDefaultProcedure()),
        originalProcedure_(desktop_.CurrentProcedure(mainWindow_)),
        app_(desktop_, mainWindow_, trayWindow_, kIcon) {
    // The pattern gives every capture known pixels to compare against.
    desktop_.PaintTestPattern();
  }

  std::filesystem::path CapFolder() const { return AppPath("cap"); }
  // directory_iterator throws if the folder does not exist, so this is only called after Load has
  // created it.
  std::size_t CapturesWritten() const {
    const auto entries = std::filesystem::directory_iterator(CapFolder());
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
  }

  WindowHandle mainWindow_;
  WindowHandle trayWindow_;
  ProcedureHandle originalProcedure_;
  MainWindow app_;
};

// The numeric fields are compared as the shell record stores them, and the tip is compared in
// full, all 64 characters.
TEST_F(MainWindowTest, TheTrayRecordCarriesTheCallbackTheIconAndThePaddedTip) {
  app_.Load();
  const auto icons = desktop_.TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  const TrayIconRecord& record = icons.begin()->second;
  EXPECT_EQ(record.cbSize, 88u);
  EXPECT_EQ(record.hWnd, trayWindow_);
  EXPECT_EQ(record.uID, 1u);
  EXPECT_EQ(record.uFlags, 7u);
  EXPECT_EQ(record.uCallbackMessage, 512u);
  EXPECT_EQ(record.hIcon, kIcon);
  std::array<char, 64> tip;
  tip.fill(' ');
  // The name's nine letters and its NUL take ten bytes; everything after them stays as spaces.
  std::memcpy(tip.data(), "Morrowlin", 10);  // with its NUL
  EXPECT_EQ(record.szTip, tip);
}

// The first two adds are refused, so the third attempt succeeds under identifier 3, and the
// program's state records that identifier.
TEST_F(MainWindowTest, ARefusedTrayAddIsRetriedUnderTheNextIdentifier) {
  desktop_.RefuseTrayAdds(2);
  app_.Load();
  ASSERT_EQ(desktop_.TrayIcons().size(), 1u);
  EXPECT_EQ(desktop_.TrayIcons().begin()->first.second, 3u);
  EXPECT_EQ(app_.State().Tray.Icon.uID, 3u);
}

// With -1 every add is refused. The program stops after kTrayAddAttempts tries, yet both hotkeys
// are still registered.
TEST_F(MainWindowTest, AShellThatNeverTakesTheIconIsGivenUpOnAndTheHotkeysStillWork) {
  desktop_.RefuseTrayAdds(-1);
  app_.Load();
  EXPECT_EQ(desktop_.TrayAddAttempts(), static_cast<int>(kTrayAddAttempts));
  EXPECT_TRUE(desktop_.TrayIcons().empty());
  EXPECT_EQ(desktop_.Registrations().size(), 2u);
}

// The previous procedure recorded for the window must be the original, so that messages can be
// passed on to it.
TEST_F(MainWindowTest, LoadInstallsTheHookAndAppliesTheSettings) {
  app_.Load();
  EXPECT_EQ(app_.State().Folders.ConfigFile, ConfigFile());
  EXPECT_EQ(desktop_.PreviousProcedure(mainWindow_), originalProcedure_);
  EXPECT_NE(desktop_.CurrentProcedure(mainWindow_), originalProcedure_);
  EXPECT_EQ(desktop_.Registrations().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_directory(CapFolder()));
}

// When the window's procedure cannot be replaced, the failure is logged with the error's number
// and text, the procedure is left as it was, and loading goes on to add the tray icon.
TEST_F(MainWindowTest, AProcedureThatCannotBeReplacedIsLoggedWithItsReasonAndTheTrayStillWorks) {
  desktop_.RefuseHotkeyHandlers(true);
  app_.Load();
  const auto& lines = desktop_.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "hotkeys: the main window's procedure could not be replaced: error 5 "
                      "(access is denied)"),
            lines.end());
  EXPECT_EQ(desktop_.CurrentProcedure(mainWindow_), originalProcedure_);
  EXPECT_EQ(desktop_.TrayIcons().size(), 1u);
  EXPECT_FALSE(desktop_.Ended());
}

// The cases include an all-ones wParam and a negative lParam, so any truncation or change of sign
// on the way to the default procedure would show.
TEST_F(MainWindowTest, MessagesOtherThanHotkeysReachThePreviousProcedureUnchanged) {
  app_.Load();
  const struct {
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
  } cases[] = {{0x0010, 0, 0}, {0x0200, 0xFFFFFFFFu, -1}, {0xC123, 102, 0x12345678}};
  for (const auto& c : cases) {
    EXPECT_EQ(desktop_.SendMessageTo(mainWindow_, c.message, c.wParam, c.lParam), kDefaultResult);
    ASSERT_FALSE(desktop_.MessagesAtDefaultProcedure().empty());
    EXPECT_EQ(desktop_.MessagesAtDefaultProcedure().back(),
              (sim::SentMessage{mainWindow_, c.message, c.wParam, c.lParam}));
  }
}

// WM_HOTKEY is answered with 0 and never forwarded, even for identifiers that start nothing.
TEST_F(MainWindowTest, HotkeysAreNeverHandedOnAndUnknownIdentifiersDoNothing) {
  app_.Load();
  for (const WParam id : {WParam{0}, WParam{100}, WParam{103}}) {
    EXPECT_EQ(desktop_.SendMessageTo(mainWindow_, os::WmHotkey, id, 0), 0);
  }
  EXPECT_TRUE(desktop_.MessagesAtDefaultProcedure().empty());
  EXPECT_EQ(CapturesWritten(), 0u);
}

// The region remembered in the [system] section is captured with no overlay, and afterwards no GDI
// handle may be left open.
TEST_F(MainWindowTest, TheDirectHotkeyWritesTheRememberedRegion) {
  WriteConfig("[system]\nl=150\nt=75\nw=300\nh=150\n");
  app_.Load();
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  ASSERT_EQ(CapturesWritten(), 1u);
  EXPECT_EQ(ReadBytes(CapFolder() / "2008-04-12 15-10-58.bmp").size(), 54u + 56 * 8);
  EXPECT_EQ(desktop_.LiveGdiHandles(), 0);
}

// The live pixels under the crop are painted white after freezing, so a capture that read the live
// screen would differ from shownWhenFrozen.
TEST_F(MainWindowTest, TheDirectHotkeyWhileTheOverlayIsOpenWritesTheFrozenRegion) {
  WriteConfig("[system]\nl=150\nt=75\nw=300\nh=150\n");
  app_.Load();
  std::vector<std::uint8_t> shownWhenFrozen;
  app_.SetOverlayCommand([&] {
    testing::RecordingView view(desktop_.CreateWindowWithDefaultProcedure());
    OverlayPresenter overlay(app_.State(), desktop_, view, nullptr, &app_.Overlay());
    overlay.Load();
    ASSERT_NE(app_.Overlay().Frozen(), nullptr);
    shownWhenFrozen = *app_.Overlay().Frozen()->CropToBitmapFile({11, 6, 18, 8});
    // The overlay covers the live screen now (here: the region turns white).
    for (int y = 6; y < 14; ++y)
      for (int x = 11; x < 29; ++x) desktop_.SetPixel(x, y, 0xFFFFFF);
    EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
    overlay.Close();
  });
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  EXPECT_EQ(app_.Overlay().Frozen(), nullptr) << "gone with the overlay";
  ASSERT_EQ(CapturesWritten(), 1u);
  EXPECT_EQ(ReadBytes(CapFolder() / "2008-04-12 15-10-58.bmp"), shownWhenFrozen);

  // With the overlay closed, the live screen.
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  // The second capture within the same second gets " (2)" in its name instead of overwriting the
  // first. Byte 54 is the first pixel byte after the bitmap headers, white here.
  const auto live = ReadBytes(CapFolder() / "2008-04-12 15-10-58 (2).bmp");
  ASSERT_GT(live.size(), 54u);
  EXPECT_EQ(live[54], 0xFF);
  EXPECT_NE(live, shownWhenFrozen);
}

// 0x75 and 0x76 are the virtual-key codes of F6 and F7, the keys bound by key4 and key5 in the
// config.
TEST_F(MainWindowTest, TheActiveWindowAndFullScreenKeysWriteAndTellWhatCameOfIt) {
  WriteConfig("[system]\nkey4=F6\nkey5=F7\n");
  app_.Load();
  // Over the desktop the active-window key has nothing to take.
  ASSERT_TRUE(desktop_.PressHotkey(0, 0x75));
  ASSERT_FALSE(desktop_.Balloons().empty());
  EXPECT_EQ(desktop_.Balloons().back().text, kNoActiveWindowText);
  EXPECT_EQ(CapturesWritten(), 0u);

  desktop_.SetActiveWindow(ActiveWindowRecord{{10, 10, 50, 40}, std::nullopt, "记事本"});
  ASSERT_TRUE(desktop_.PressHotkey(0, 0x75));
  ASSERT_TRUE(desktop_.PressHotkey(0, 0x76));
  EXPECT_EQ(CapturesWritten(), 2u);
  EXPECT_EQ(desktop_.Balloons().back().title, kCaptureSavedTitle);
  // These keys leave the remembered selection untouched.
  EXPECT_EQ(app_.State().Selection.Width, 0) << "no region is remembered";
}

// A failing BitBlt writes two log lines: first the cause, then the notice shown to the user. Once
// the fault is cleared, the next press captures normally.
TEST_F(MainWindowTest, AFailingDirectCaptureLeavesTheProgramRunning) {
  WriteConfig("[system]\nl=150\nt=75\nw=300\nh=150\n");
  app_.Load();
  desktop_.FailGdi(sim::SimDesktop::GdiFault::BitBlt);
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  // The cause for the log, and what the user was told.
  ASSERT_EQ(desktop_.LogLines().size(), 2u);
  EXPECT_NE(desktop_.LogLines()[0].find("direct capture"), std::string::npos);
  EXPECT_EQ(desktop_.LogLines()[1], "notice: 截图未保存: 无法读取屏幕图像");
  desktop_.FailGdi(sim::SimDesktop::GdiFault::None);
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  EXPECT_EQ(CapturesWritten(), 1u);
  EXPECT_FALSE(desktop_.Ended());
}

// The second press happens inside the running overlay command and is ignored; once the command has
// returned, a new press runs it again.
TEST_F(MainWindowTest, TheOverlayHotkeyRunsTheOverlayOnceAtATime) {
  int runs = 0;
  app_.SetOverlayCommand([&] {
    ++runs;
    // Pressed again while the overlay is open: no second overlay.
    desktop_.PressHotkey(os::ModControl, 'Q');
  });
  app_.Load();
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  EXPECT_EQ(runs, 2);
}

// The exception goes no further than the hotkey handler, which still answers 0, and its message
// ends up in the log.
TEST_F(MainWindowTest, AnOverlayThatThrowsDoesNotEndTheProgram) {
  app_.SetOverlayCommand([] { throw std::runtime_error("no memory for the frozen screen"); });
  app_.Load();
  EXPECT_EQ(desktop_.SendMessageTo(mainWindow_, os::WmHotkey, HOTKEY_OVERLAY, 0), 0);
  EXPECT_FALSE(desktop_.Ended());
  // Absorbed, but not without a trace.
  ASSERT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_NE(desktop_.LogLines()[0].find("no memory for the frozen screen"), std::string::npos);
}

// The log file is reset to "elsewhere" before each step, so each step must set the path itself. It
// is the app folder's morrowlin.log when log=1, and empty otherwise, including when the config is
// empty.
TEST_F(MainWindowTest, TheLogFileIsWrittenOnlyWhenConfigSaysSo) {
  const struct {
    const char* config;
    bool logged;
  } cases[] = {{"[system]\nlog=1\n", true}, {"[system]\nlog=0\n", false}, {"", false}};
  for (const auto& c : cases) {
    WriteConfig(c.config);
    const std::string expected = c.logged ? desktop_.AppDir() + "\\morrowlin.log" : "";
    // At start, before anything that could fail, and again when loading.
    desktop_.SetLogFile("elsewhere");
    ApplyLogSetting(desktop_, ConfigFileOf(desktop_));
    EXPECT_EQ(desktop_.LogFile(), expected) << c.config;
    desktop_.SetLogFile("elsewhere");
    app_.Load();
    EXPECT_EQ(desktop_.LogFile(), expected) << c.config;
  }
}

// The saved selection covers a negative value and 32767, and settings the program did not change,
// such as key2, are kept in the file.
TEST_F(MainWindowTest, ShutdownReleasesEverythingAndWritesTheSelection) {
  WriteConfig("[system]\nkey2=ALT+1\nl=1\n");
  app_.Load();
  app_.State().Selection.Left = 150;
  app_.State().Selection.Top = -75;
  app_.State().Selection.Width = 300;
  app_.State().Selection.Height = 32767;
  app_.Shutdown();

  EXPECT_TRUE(desktop_.Registrations().empty());
  EXPECT_EQ(desktop_.CurrentProcedure(mainWindow_), originalProcedure_);
  EXPECT_TRUE(desktop_.TrayIcons().empty());
  EXPECT_TRUE(desktop_.Ended());
  EXPECT_EQ(ReadIni(desktop_, "system", "l", "", ConfigFile()), "150");
  EXPECT_EQ(ReadIni(desktop_, "system", "t", "", ConfigFile()), "-75");
  EXPECT_EQ(ReadIni(desktop_, "system", "w", "", ConfigFile()), "300");
  EXPECT_EQ(ReadIni(desktop_, "system", "h", "", ConfigFile()), "32767");
  EXPECT_EQ(ReadIni(desktop_, "system", "key2", "", ConfigFile()), "ALT+1");
}

// After a shell restart, OnTaskbarCreated must add the icon again, and Shutdown then removes it.
TEST_F(MainWindowTest, ANewTaskbarGetsTheIconAgain) {
  app_.Load();
  desktop_.RestartShell();
  app_.OnTaskbarCreated();
  ASSERT_EQ(desktop_.TrayIcons().size(), 1u);
  app_.Shutdown();
  EXPECT_TRUE(desktop_.TrayIcons().empty());
}

// While the icon is shown, each broadcast is ignored, so there is only ever one add attempt.
TEST_F(MainWindowTest, ATaskbarCreatedBroadcastWhileTheIconIsShownAddsNoSecondIcon) {
  app_.Load();
  for (int broadcast = 0; broadcast < 3; ++broadcast) app_.OnTaskbarCreated();
  ASSERT_EQ(desktop_.TrayIcons().size(), 1u);
  EXPECT_EQ(desktop_.TrayIcons().begin()->first.second, 1u);
  EXPECT_EQ(desktop_.TrayAddAttempts(), 1);
  app_.Shutdown();
  EXPECT_TRUE(desktop_.TrayIcons().empty());
}

TEST_F(MainWindowTest, ExitRemovesEveryIconTheProgramAdded) {
  // The first add went through under identifier 2; the shell lost it and the
  // icon came back under 1. Should the old one still be shown, exit removes
  // it as well.
  desktop_.RefuseTrayAdds(1);
  app_.Load();
  const auto lost = desktop_.TrayIcons();
  desktop_.RestartShell();
  app_.OnTaskbarCreated();
  ASSERT_EQ(desktop_.TrayIcons().size(), 1u);
  EXPECT_EQ(desktop_.TrayIcons().begin()->first.second, 1u);
  ASSERT_EQ(lost.size(), 1u);
  ASSERT_EQ(lost.begin()->first.second, 2u);
  // The lost icon under identifier 2 is put back directly, so Shutdown has to remove both
  // identifiers.
  EXPECT_TRUE(desktop_.Shell_NotifyIconA(os::NimAdd, lost.begin()->second));

  app_.Shutdown();
  EXPECT_TRUE(desktop_.TrayIcons().empty());
}

// Even after every add was refused at load, a later taskbar is still offered the icon.
TEST_F(MainWindowTest, ANewTaskbarAfterAShellThatTookNoIconGetsOne) {
  desktop_.RefuseTrayAdds(-1);
  app_.Load();
  desktop_.RefuseTrayAdds(0);
  desktop_.RestartShell();
  app_.OnTaskbarCreated();
  ASSERT_EQ(desktop_.TrayIcons().size(), 1u);
  app_.Shutdown();
  EXPECT_TRUE(desktop_.TrayIcons().empty());
}

}  // namespace
}  // namespace morrowlin

namespace morrowlin {
namespace {

// Case, a trailing separator and slash direction do not change the name or the token, while a
// different folder or drive does. The name holds no backslash and starts with "Morrowlin-".
TEST(InstanceObjectName, IsOneNamePerFolderHoweverItIsSpelled) {
  const std::string name = InstanceObjectName("C:\\Tools\\Morrowlin");
  const std::uint32_t token = InstanceToken("C:\\Tools\\Morrowlin");
  for (const char* same :
       {"c:\\tools\\MORROWLIN", "C:\\Tools\\Morrowlin\\", "C:/Tools/Morrowlin"}) {
    EXPECT_EQ(InstanceObjectName(same), name) << same;
    EXPECT_EQ(InstanceToken(same), token) << same;
  }
  for (const char* other : {"C:\\Tools\\Morrowlin2", "D:\\Tools\\Morrowlin"}) {
    EXPECT_NE(InstanceObjectName(other), name) << other;
    EXPECT_NE(InstanceToken(other), token) << other;
  }
  EXPECT_EQ(name.find('\\'), std::string::npos);
  EXPECT_EQ(name.rfind("Morrowlin-", 0), 0u);
}

// A view whose window cannot take the overlay's size, and boxes that cannot
// be filled: the load of either window throws.
class UnsizableView : public testing::RecordingView {
 public:
  using RecordingView::RecordingView;
  // Throwing here makes the overlay's Load fail partway through.
  void SetBounds(const PixelRect&) override {
    throw std::runtime_error("the window cannot be sized");
  }
};

// Every method but SetText does nothing or returns a fixed value, so the failure comes only from
// filling the boxes.
class UnfillableBoxes : public SettingsView {
 public:
  explicit UnfillableBoxes(WindowHandle window) : window_(window) {}
  std::string Text(SettingsBox) override { return {}; }
  void SetText(SettingsBox, const std::string&) override {
    throw std::runtime_error("the boxes cannot be filled");
  }
  bool NotifyChecked() override { return true; }
  void SetNotifyChecked(bool) override {}
  bool Checked(SettingsCheck) override { return false; }
  void SetChecked(SettingsCheck, bool) override {}
  WindowHandle Window() override { return window_; }

 private:
  WindowHandle window_;
};

// RunInOwnedWindow must destroy the window when the load throws, and the failure is logged with
// the hotkey's identifier.
TEST_F(MainWindowTest, AWindowWhoseLoadThrowsIsDestroyedAndTheProgramRunsOn) {
  WriteConfig("[system]\nl=150\nt=75\nw=300\nh=150\n");
  WindowHandle overlayWindow = 0;
  app_.SetOverlayCommand([&] {
    overlayWindow = desktop_.CreateWindowWithDefaultProcedure();
    UnsizableView view(overlayWindow);
    OverlayPresenter overlay(app_.State(), desktop_, view);
    RunInOwnedWindow(desktop_, overlayWindow, [&] { overlay.Load(); });
  });
  WindowHandle settingsWindow = 0;
  app_.SetSettingsCommand([&] {
    settingsWindow = desktop_.CreateWindowWithDefaultProcedure();
    UnfillableBoxes boxes(settingsWindow);
    sim::SimStartupEntry startup("C:\\Morrowlin.exe");
    SettingsPresenter settings(app_.State(), desktop_, boxes, startup);
    RunInOwnedWindow(desktop_, settingsWindow, [&] { settings.Load(); });
  });
  app_.Load();

  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'Q'));
  ASSERT_NE(overlayWindow, 0u);
  EXPECT_FALSE(desktop_.WindowExists(overlayWindow));
  EXPECT_EQ(desktop_.LogLines().back(),
            "hotkey " + std::to_string(HOTKEY_OVERLAY) + " failed: the window cannot be sized");

  desktop_.ChooseMenuItems({MENU_SETTINGS});
  // Once the tray callback runs, the settings item queued by ChooseMenuItems starts the settings
  // command.
  app_.OnTrayMouseMove(0, 0, 516 * 15, 0);
  ASSERT_NE(settingsWindow, 0u);
  EXPECT_FALSE(desktop_.WindowExists(settingsWindow));
  const auto& lines = desktop_.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "settings: the window failed: the boxes cannot be filled"),
            lines.end());

  // Both hotkeys still work: the direct capture is written.
  EXPECT_EQ(desktop_.Registrations().size(), 2u);
  EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W'));
  EXPECT_EQ(CapturesWritten(), 1u);
  EXPECT_FALSE(desktop_.Ended());
}

// A directory symlink gives the same folder a second path; the key must see through it and through
// a trailing slash, while a separate folder gets its own key.
TEST(InstanceFolderKey, IsOneForAFolderWhateverSpellingReachesIt) {
  const testing::TempFolder folder;
  const auto& root = folder.Path();
  {
    sim::SimDesktop desktop(root);
    const std::string app = desktop.AppDir();
    // Another name for the same folder, as a second drive letter, a share or
    // a short name is on Windows.
    std::filesystem::create_directory_symlink(sim::SimDesktop::HostPath(app), root / "Alias");
    std::filesystem::create_directory(root / "elsewhere");
    const std::string key = InstanceFolderKey(desktop, app);
    const struct {
      std::string folder;
      bool same;
    } cases[] = {
        {app, true},
        {(root / "Alias").string(), true},
        {(root / "Alias").string() + "/", true},
        {(root / "elsewhere").string(), false},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(InstanceFolderKey(desktop, c.folder) == key, c.same) << c.folder;
      EXPECT_EQ(InstanceObjectName(InstanceFolderKey(desktop, c.folder)) == InstanceObjectName(key),
                c.same)
          << c.folder;
    }
    // A folder that cannot be opened is told apart by its name.
    const std::string missing = (root / "missing").string();
    // A path that cannot be opened is used as its own key, unchanged.
    EXPECT_EQ(InstanceFolderKey(desktop, missing), missing);
  }
}

}  // namespace
}  // namespace morrowlin
