// SPDX-License-Identifier: MIT
// config.ini "name": read, refused with the reason, edited in the settings
// window with the next name shown, and used by the direct capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "capture/direct/direct_capture.h"
#include "core/name_pattern.h"
#include "core/ui_texts.h"
#include "direct_capture_fixture.h"
#include "platform/sim/sim_startup_entry.h"
#include "settings/settings_file.h"
#include "shell/notices.h"
#include "shell/settings_presenter.h"

namespace morrowlin {
namespace {

using testing::DirectCaptureTest;
using testing::ReadText;

// A settings view whose boxes live in texts. The presenter's SetText writes there and Text reads
// there, so a test types into a box by assigning to the map and sees what the presenter showed by
// reading it back. The notify box always reads as checked and every other check box as unchecked.
// Setting either is ignored, and the window handle is a fixed value.
class PatternView : public SettingsView {
 public:
  // operator[] adds an empty entry for a box never set, so reading such a box gives "" rather than
  // failing.
  std::string Text(SettingsBox box) override { return texts[box]; }
  void SetText(SettingsBox box, const std::string& text) override { texts[box] = text; }
  bool NotifyChecked() override { return true; }
  void SetNotifyChecked(bool) override {}
  bool Checked(SettingsCheck) override { return false; }
  void SetChecked(SettingsCheck, bool) override {}
  WindowHandle Window() override { return 0x5e77; }
  std::map<SettingsBox, std::string> texts;
};

// Gives ApplySettings and the settings window this test's config.ini to read and write, and a main
// window for ReleaseHotkeys, which the tests call after ApplySettings.
class NamePatternSetting : public DirectCaptureTest {
 protected:
  NamePatternSetting() {
    state_.Windows.MainWindow = desktop_.CreateWindowWithDefaultProcedure();
    state_.Folders.ConfigFile = ConfigFile();
  }
  // Each call writes a real file, so the next call sees that name as taken. The result is the file
  // name with the capture folder and the separator after it (the + 1) removed: a file
  // "<folder>/shot-001.bmp" gives "shot-001.bmp".
  std::string NextName() {
    const auto written = DirectCapture(state_, desktop_);
    EXPECT_TRUE(written.Written());
    return written.file.substr(state_.Folders.CaptureDir.size() + 1);
  }
};

// Both captures get the same time stamp from the simulated clock, so the second name is already
// taken and gets " (2)".
TEST_F(NamePatternSetting, WithoutANameKeyCapturesKeepTheirTimeStampedNames) {
  WriteConfig("[system]\npath=cap\nl=150\nt=75\nw=300\nh=150\n");
  ApplySettings(state_, desktop_);
  EXPECT_EQ(state_.DirectCapture.NamePattern, kDefaultNamePattern);
  EXPECT_TRUE(state_.DirectCapture.NamePatternProblem.empty());
  EXPECT_EQ(NextName(), TimestampText(desktop_.Now()) + ".bmp");
  EXPECT_EQ(NextName(), TimestampText(desktop_.Now()) + " (2).bmp");
}

TEST_F(NamePatternSetting, APatternNamesTheDirectCapturesAndACounterSkipsTakenNames) {
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      // shot-002.bmp is there already.
      {"shot-{nnn}", {"shot-001.bmp", "shot-003.bmp", "shot-004.bmp"}},
      // Without a counter a name taken goes on to " (n)", never over a file.
      {"{yyyy}{MM}{dd}", {"20080412.bmp", "20080412 (2).bmp"}},
      {"{title}-{HH}{mm}", {"Notepad-1510.bmp", "Notepad-1510 (2).bmp"}},
  };
  // The title has blanks around it, and the expected names show "Notepad" without them.
  desktop_.SetActiveWindow(ActiveWindowRecord{{0, 0, 10, 10}, std::nullopt, " Notepad "});
  for (const auto& c : cases) {
    // A fresh folder for each case, so files written by the previous case do not count as taken;
    // only shot-002.bmp is there at the start.
    std::filesystem::remove_all(AppPath("cap"));
    std::filesystem::create_directory(AppPath("cap"));
    testing::WriteText(AppPath("cap/shot-002.bmp"), "already here");
    state_.DirectCapture.NamePattern = c.pattern;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.names.size(); ++i) names.push_back(NextName());
    EXPECT_EQ(names, c.names) << c.pattern;
    // Whatever the pattern, the file already there keeps its contents: no capture overwrites it.
    EXPECT_EQ(ReadText(AppPath("cap/shot-002.bmp")), "already here") << c.pattern;
  }
}

// Both 250 and 400 characters exceed the longest pattern accepted. Only the start of the problem
// text is compared, since the reason may be followed by more text.
TEST_F(NamePatternSetting, AStoredPatternThatCannotBeUsedFallsBackAndSaysWhy) {
  const struct {
    std::string config;
    std::string problem;
  } cases[] = {
      {"[system]\nname=a|b\n", std::string(kPatternBadCharacter) + "|"},
      {"[system]\nname={yyyy\n", kPatternUnclosedBrace},
      {"[system]\nname={date}\n", std::string(kPatternUnknownToken) + "{date}"},
      {"[system]\nname=" + std::string(250, 'x') + "\n", kPatternTooLong},
      {"[system]\nname=" + std::string(400, 'x') + "\n", kPatternTooLong},
  };
  // The tray icon the balloon is shown on.
  state_.Tray.Icon.uID = 1;
  // Adds the tray icon so that NoticeSettingsProblems has an icon to show its balloon on.
  desktop_.Shell_NotifyIconA(os::NimAdd, state_.Tray.Icon);
  state_.Tray.IconIds.push_back(1);
  for (const auto& c : cases) {
    WriteConfig(c.config);
    const auto problems = ApplySettings(state_, desktop_);
    EXPECT_EQ(state_.DirectCapture.NamePatternProblem.substr(0, c.problem.size()), c.problem)
        << c.config;
    EXPECT_EQ(state_.DirectCapture.NamePattern, kDefaultNamePattern) << c.config;
    NoticeSettingsProblems(state_, desktop_, problems);
    ASSERT_FALSE(desktop_.Balloons().empty());
    EXPECT_EQ(desktop_.Balloons().back().title, kNamePatternRefusedTitle) << c.config;
    EXPECT_NE(desktop_.Balloons().back().text.find(kNamePatternDefaultUsed), std::string::npos);
    // Releases the hotkeys on the main window before the next round applies the settings again.
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  }
  // After the last refused pattern, captures still take the default time-stamped name.
  EXPECT_EQ(NextName(), TimestampText(desktop_.Now()) + ".bmp");
}

TEST_F(NamePatternSetting, TheSettingsWindowShowsTheNextNameAndRefusesABadPattern) {
  PatternView view;
  sim::SimStartupEntry startup("C:\\Morrowlin.exe");
  SettingsPresenter window(state_, desktop_, view, startup);
  window.Load();
  EXPECT_EQ(view.texts[SettingsBox::Name], kDefaultNamePattern);
  EXPECT_EQ(view.texts[SettingsBox::NameExample],
            std::string(kNameExampleStart) + "2008-04-12 15-10-58.bmp");

  // Live: each change of the box, and of the format, shows the name anew;
  // the counter skips the files the folder has.
  testing::WriteText(AppPath("cap/图-1.png"), "");
  // 图-1.png is in the folder and the format is png, so the counter moves on to 2 and the extension
  // follows the format box.
  view.texts[SettingsBox::Name] = "图-{n}";
  view.texts[SettingsBox::Format] = "png";
  window.NamePatternChanged();
  EXPECT_EQ(view.texts[SettingsBox::NameExample], std::string(kNameExampleStart) + "图-2.png");
  // With a bad pattern, the example box shows the reason in place of a name.
  view.texts[SettingsBox::Name] = "a:b";
  window.NamePatternChanged();
  EXPECT_EQ(view.texts[SettingsBox::NameExample], std::string(kPatternBadCharacter) + ":");

  // Refused with the reason; nothing is written and the box keeps the text.
  EXPECT_FALSE(window.Save());
  // The "<missing>" default comes back, so no name key was written to config.ini.
  EXPECT_EQ(ReadIni(desktop_, "system", "name", "<missing>", ConfigFile()), "<missing>");
  EXPECT_EQ(view.texts[SettingsBox::Name], "a:b");
  ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(desktop_.MessageBoxesShown().back().text,
            std::string(kSettingsNotSavedStart) + kPatternBadCharacter + ":");

  view.texts[SettingsBox::Name] = "图-{n}";
  EXPECT_TRUE(window.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "name", "<missing>", ConfigFile()), "图-{n}");
}

TEST_F(NamePatternSetting, APatternConfigIniCouldNotHoldIsRefusedInTheWindow) {
  // Hangul is not in the (simulated) system code page: config.ini would
  // hold "?" in its place and the pattern be refused at the next reading.
  PatternView view;
  sim::SimStartupEntry startup("C:\\Morrowlin.exe");
  SettingsPresenter window(state_, desktop_, view, startup);
  window.Load();
  view.texts[SettingsBox::Name] = "스크린 {n}";
  window.NamePatternChanged();
  // The code-page problem already shows in the example while typing, before any save is tried.
  EXPECT_EQ(view.texts[SettingsBox::NameExample], kPatternNotInCodePage);
  EXPECT_FALSE(window.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "name", "<missing>", ConfigFile()), "<missing>");
  ASSERT_FALSE(desktop_.MessageBoxesShown().empty());
  EXPECT_EQ(desktop_.MessageBoxesShown().back().text,
            std::string(kSettingsNotSavedStart) + kPatternNotInCodePage);
  // Chinese is held: saved as typed.
  view.texts[SettingsBox::Name] = "截图 {n}";
  EXPECT_TRUE(window.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "name", "<missing>", ConfigFile()), "截图 {n}");
}

TEST_F(NamePatternSetting, BlanksAroundAPatternAreNeitherShownInTheNextNameNorKept) {
  // config.ini gives a value back without the blanks around it.
  WriteConfig("[system]\npath=cap\nl=150\nt=75\nw=300\nh=150\n");
  PatternView view;
  sim::SimStartupEntry startup("C:\\Morrowlin.exe");
  SettingsPresenter window(state_, desktop_, view, startup);
  window.Load();
  // The leading blanks and the trailing tab and blank are trimmed both in the example and in what
  // is saved.
  view.texts[SettingsBox::Name] = "  图 {n}\t ";
  window.NamePatternChanged();
  EXPECT_EQ(view.texts[SettingsBox::NameExample], std::string(kNameExampleStart) + "图 1.bmp");
  EXPECT_TRUE(window.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "name", "<missing>", ConfigFile()), "图 {n}");
  // Reading the saved settings back makes the direct capture use exactly the name the window
  // showed.
  ApplySettings(state_, desktop_);
  EXPECT_EQ(NextName(), "图 1.bmp") << "the name shown";
  ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
}

}  // namespace
}  // namespace morrowlin
