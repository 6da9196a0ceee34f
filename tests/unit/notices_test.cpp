// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "overlay_session_fixture.h"
#include "settings/settings_file.h"
#include "settings/settings_window.h"
#include "shell/main_window.h"
#include "shell/notices.h"
#include "shell/overlay_presenter.h"
#include "shell/tray_menu.h"
#include "sim_fixture.h"
#include "temp_folder.h"

namespace morrowlin {
namespace {

namespace fs = std::filesystem;
using Balloon = sim::SimDesktop::Balloon;

// The running program on a simulated desktop of its own, so that a table of
// cases starts each one clean.
class Program {
 public:
  // Members are built in declaration order, so folder_ exists before desktop_ is rooted at its
  // path, and the config is written into the app folder before any test calls App().Load().
  explicit Program(const std::string& config)
      : desktop_(folder_.Path()),
        app_(desktop_, desktop_.CreateWindowWithDefaultProcedure(),
             desktop_.CreateWindowWithDefaultProcedure(), 1) {
    desktop_.PaintTestPattern();
    testing::WriteText(Host(desktop_.AppDir() + "\\config.ini"), config);
  }
  // Copying is refused: each Program owns one simulated desktop and the app built on it, and the
  // table loops make a fresh Program per case instead.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Maps a backslash path on the simulated desktop to the host file behind it, so std::filesystem
  // can make, fill or remove what the program sees.
  static fs::path Host(const std::string& path) { return sim::SimDesktop::HostPath(path); }
  sim::SimDesktop& Desktop() { return desktop_; }
  MainWindow& App() { return app_; }
  const std::string& CaptureDir() const { return app_.State().Folders.CaptureDir; }
  // Control+W is the direct-capture key; the EXPECT fails the test if no registration answers the
  // press.
  void PressDirectHotkey() { EXPECT_TRUE(desktop_.PressHotkey(os::ModControl, 'W')); }
  std::vector<Balloon> Balloons() const { return desktop_.Balloons(); }
  // Matches a whole log line exactly, not a substring.
  bool Logged(const std::string& line) const {
    const auto& lines = desktop_.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

 private:
  // Declaration order is relied on: members are destroyed in reverse, so the app goes first, then
  // the desktop, and the temp folder last.
  testing::TempFolder folder_;
  sim::SimDesktop desktop_;
  MainWindow app_;
};

// 300 x 150 twips at 150, 75: on the 640 x 480 screen.
constexpr const char* kRegion = "[system]\nl=150\nt=75\nw=300\nh=150\n";

// The balloon count must be exactly one, so a case that raises a second notice fails here.
// ASSERT_EQ returns only from this helper, and the caller goes on. The balloon must belong to the
// app's tray icon (window and id), and the log must carry the same title and text.
void ExpectBalloon(Program& program, BalloonIcon kind, const std::string& title,
                   const std::string& text, const std::string& situation) {
  const auto balloons = program.Balloons();
  ASSERT_EQ(balloons.size(), 1u) << situation;
  const TrayIconRecord& icon = program.App().State().Tray.Icon;
  EXPECT_EQ(balloons[0].icon, std::make_pair(icon.hWnd, icon.uID)) << situation;
  EXPECT_EQ(balloons[0].kind, kind) << situation;
  EXPECT_EQ(balloons[0].title, title) << situation;
  EXPECT_EQ(balloons[0].text, text) << situation;
  EXPECT_TRUE(program.Logged("notice: " + title + ": " + text)) << situation;
}

// Each row gets its own Program, so balloons from earlier rows never reach ExpectBalloon's
// one-balloon check.
TEST(DirectCaptureNotice, SaysWhatBecameOfEveryCapture) {
  const struct {
    const char* situation;
    std::string config;
    // Runs after Load and before the key press, to break the folder or the disk once the program
    // has set itself up.
    std::function<void(Program&)> arrange;
    BalloonIcon kind;
    std::string title;
    // The text, given the capture folder.
    std::function<std::string(const std::string&)> text;
  } cases[] = {
      {"written", kRegion, [](Program&) {}, BalloonIcon::Info, "已保存截图",
       [](const std::string&) { return "2008-04-12 15-10-58.bmp"; }},
      {"no region yet", "[system]\nkey1=alt + 1\n", [](Program&) {}, BalloonIcon::Warning, "未截图",
       [](const std::string&) { return "请先按 alt + 1 选择区域"; }},
      {"region off every monitor", "[system]\nl=15000\nt=75\nw=300\nh=150\n", [](Program&) {},
       BalloonIcon::Warning, "截图未保存",
       [](const std::string&) { return "所选区域不在任何显示器上"; }},
      // More than the program can hold is told as such: trying again never
      // helps.
      {"region too wide to hold", "[system]\nl=0\nt=0\nw=2147483647\nh=150\n", [](Program&) {},
       BalloonIcon::Warning, "截图未保存", [](const std::string&) { return "所选区域太大"; }},
      {"region of 20000 x 20000 pixels", "[system]\nl=0\nt=0\nw=300000\nh=300000\n",
       [](Program&) {}, BalloonIcon::Warning, "截图未保存",
       [](const std::string&) { return "所选区域太大"; }},
      {"folder missing, and it cannot be made again", kRegion,
       [](Program& p) {
         // The read-only app folder keeps the program from making the capture folder again, which
         // this row's title depends on.
         fs::remove_all(Program::Host(p.CaptureDir()));
         p.Desktop().MakeReadOnly(p.Desktop().AppDir());
       },
       BalloonIcon::Warning, "截图未保存",
       [](const std::string& dir) { return "无法写入 " + dir; }},
      {"folder is a file", kRegion,
       [](Program& p) {
         fs::remove_all(Program::Host(p.CaptureDir()));
         // A plain file now sits at the folder's path, so there is a path but no folder.
         testing::WriteText(Program::Host(p.CaptureDir()), "x");
       },
       BalloonIcon::Warning, "截图未保存",
       [](const std::string& dir) { return "无法写入 " + dir; }},
      {"folder not writable", kRegion, [](Program& p) { p.Desktop().MakeReadOnly(p.CaptureDir()); },
       BalloonIcon::Warning, "截图未保存",
       [](const std::string& dir) { return "无法写入 " + dir; }},
      {"disk full", kRegion, [](Program& p) { p.Desktop().FillDisk(true); }, BalloonIcon::Warning,
       "截图未保存", [](const std::string& dir) { return "无法写入 " + dir; }},
  };
  // The expected text is built only after the capture, from CaptureDir, because every folder
  // failure names the folder.
  for (const auto& c : cases) {
    Program program(c.config);
    program.App().Load();
    c.arrange(program);
    program.PressDirectHotkey();
    ExpectBalloon(program, c.kind, c.title, c.text(program.CaptureDir()), c.situation);
  }
}

// One folder text is checked three ways: a warning at Load, the same reason as the text under the
// failed-capture title, and the warning again from the open-folder item with nothing opened.
TEST(FolderTextNotice, AStoredFolderTextThatCannotBeUsedIsToldAtStartAndAtEveryUse) {
  const std::string tooLong = "抓图目录太长（最多 299 字节）";
  // 300 bytes, one more than the limit the expected message gives.
  Program program(std::string(kRegion) + "path=" + std::string(300, 'a') + "\n");
  program.App().Load();
  ExpectBalloon(program, BalloonIcon::Warning, "抓图目录无法使用", tooLong, "at start");

  program.PressDirectHotkey();
  // back() is used because balloons pile up over the program's life; the start-up warning is still
  // first.
  EXPECT_EQ(program.Balloons().back().title, "截图未保存");
  EXPECT_EQ(program.Balloons().back().text, tooLong);

  // The choice is queued first, and ShellMainMenu then shows the tray menu and takes it.
  program.Desktop().ChooseMenuItems({MENU_OPEN_FOLDER});
  program.App().ShellMainMenu();
  EXPECT_EQ(program.Balloons().back().title, "抓图目录无法使用");
  EXPECT_TRUE(program.Desktop().OpenedFolders().empty());
}

// A folder problem and a hotkey problem found at Load share one balloon. The folder line comes
// first, then the key line after a newline, and the folder warning gives the title.
TEST(FolderTextNotice, SharesOneBalloonWithTheHotkeysThatFailed) {
  Program program("[system]\nkey1=F25\npath=shots..\n");
  program.App().Load();
  ExpectBalloon(program, BalloonIcon::Warning, "抓图目录无法使用",
                "抓图目录的最后一级不能以点或空格结尾（Windows 会去掉它们）\nF25 无效", "at start");
}

// With notify=0 the first capture is written with no balloon. The second one fails, and its
// warning must still be the only balloon.
TEST(DirectCaptureNotice, Notify0KeepsASuccessQuietButNoFailure) {
  Program program(std::string(kRegion) + "notify=0\n");
  program.App().Load();
  program.PressDirectHotkey();
  EXPECT_TRUE(fs::exists(Program::Host(program.CaptureDir() + "\\2008-04-12 15-10-58.bmp")));
  EXPECT_TRUE(program.Balloons().empty());

  program.Desktop().FillDisk(true);
  program.PressDirectHotkey();
  ExpectBalloon(program, BalloonIcon::Warning, "截图未保存", "无法写入 " + program.CaptureDir(),
                "notify=0, disk full");
}

// The clipboard warning comes with either notify value, and the file is written anyway, so a held
// clipboard never costs the capture.
TEST(DirectCaptureNotice, WithTheCopySwitchAHeldClipboardIsToldAndTheFileStays) {
  for (const char* notify : {"1", "0"}) {
    Program program(std::string(kRegion) + "copy=1\nnotify=" + notify + "\n");
    program.App().Load();
    // Any attempt to open the clipboard fails while this is set.
    program.Desktop().HoldClipboardElsewhere(true);
    program.PressDirectHotkey();
    EXPECT_TRUE(fs::exists(Program::Host(program.CaptureDir() + "\\2008-04-12 15-10-58.bmp")));
    ExpectBalloon(program, BalloonIcon::Warning, "未复制到剪贴板",
                  "2008-04-12 15-10-58.bmp 已保存，剪贴板被其他程序占用，请稍后再试",
                  std::string("notify=") + notify);
  }
}

TEST(DirectCaptureNotice, WithoutATrayIconTheLogStillHasIt) {
  Program program(kRegion);
  // Set before Load, so the tray turns the icon down when Load adds it.
  program.Desktop().RefuseTrayAdds(-1);
  program.App().Load();
  program.PressDirectHotkey();
  EXPECT_TRUE(program.Balloons().empty());
  // The notice is logged even though no balloon could be shown, followed by a line saying the tray
  // did not take it.
  EXPECT_TRUE(program.Logged("notice: 已保存截图: 2008-04-12 15-10-58.bmp"));
  EXPECT_TRUE(program.Logged("notice: the tray did not take the balloon"));
}

// Checks the no-region text and the already-running text for each state of key1. The key is named
// only if it was registered; otherwise the text gives the reason and points to the settings.
TEST(HotkeyInNotices, IsNamedOnlyWhileItIsRegisteredOtherwiseWhyAndWhatToDo) {
  const struct {
    const char* situation;
    std::string config;
    bool ctrlQHeldElsewhere;
    std::string noRegion;
    std::string alreadyRunning;
  } cases[] = {
      {"registered", "[system]\n", false, "请先按 CTRL+Q 选择区域",
       "程序已在托盘中，按 CTRL+Q 截图"},
      {"a key that names nothing", "[system]\nkey1=F25\n", false, "F25 无效，打开设置选择快捷键",
       "程序已在托盘中，F25 无效，打开设置选择快捷键"},
      {"an empty key", "[system]\nkey1=\n", false, "（空） 无效，打开设置选择快捷键",
       "程序已在托盘中，（空） 无效，打开设置选择快捷键"},
      {"held by another program", "[system]\n", true, "CTRL+Q 已被其他程序占用，打开设置选择快捷键",
       "程序已在托盘中，CTRL+Q 已被其他程序占用，打开设置选择快捷键"},
      // Only the direct key fails: the overlay's is still named.
      {"the other key taken", "[system]\nkey2=CTRL+Q\n", false, "请先按 CTRL+Q 选择区域",
       "程序已在托盘中，按 CTRL+Q 截图"},
  };
  for (const auto& c : cases) {
    Program program(c.config);
    // Held before Load, so registering Control+Q is refused.
    if (c.ctrlQHeldElsewhere) program.Desktop().HoldHotkeyElsewhere(os::ModControl, 'Q');
    program.App().Load();
    program.App().State().Folders.CaptureDir = program.CaptureDir();
    // The notice is called directly with a NoSelection outcome, so the text is checked without
    // pressing a key that may not be registered.
    NoticeDirectCapture(program.App().State(), program.Desktop(),
                        {DirectCaptureOutcome::NoSelection, {}, std::nullopt});
    ASSERT_FALSE(program.Balloons().empty()) << c.situation;
    EXPECT_EQ(program.Balloons().back().text, c.noRegion) << c.situation;
    // A second start adds another balloon, so back() reads the newest.
    program.App().OnSecondStart();
    EXPECT_EQ(program.Balloons().back().text, c.alreadyRunning) << c.situation;
  }
}

// The already-running balloon comes even with notify=0. While the overlay is open, a second start
// adds nothing, since the overlay already shows the program is running.
TEST(SecondStartNotice, TheRunningCopySaysItRunsUnlessTheOverlayShowsIt) {
  Program program(std::string(kRegion) + "key1=ALT+1\nnotify=0\n");
  program.App().Load();
  program.App().OnSecondStart();
  ExpectBalloon(program, BalloonIcon::Info, "已在运行", "程序已在托盘中，按 ALT+1 截图",
                "a second start, success notices off");

  // Starts true, so the EXPECT_FALSE below also fails if the overlay command never runs.
  bool toldWhileOpen = true;
  program.App().SetOverlayCommand([&program, &toldWhileOpen] {
    program.App().OnSecondStart();
    // More than one balloon would mean the second start added one to the balloon from the first
    // start.
    toldWhileOpen = program.Balloons().size() > 1;
  });
  // Alt+1 is key1 here, the overlay key; the press runs the overlay command before it returns.
  ASSERT_TRUE(program.Desktop().PressHotkey(os::ModAlt, '1'));
  EXPECT_FALSE(toldWhileOpen);
}

// The rows show that text after a comma and surrounding spaces are dropped (" F25 , x" names F25).
// A case-only difference still counts as the same key, and the duplicate is reported by key2's
// text as written. Problems are joined with "，" in one balloon.
TEST(HotkeyNotice, OneBalloonNamesEveryHotkeyThatIsNotRegistered) {
  const struct {
    std::string config;
    bool holdCtrlQ;
    std::optional<std::string> text;  // nothing: no balloon
  } cases[] = {
      {"", false, std::nullopt},
      {"", true, "CTRL+Q 已被其他程序占用"},
      {"[system]\nkey2= F25 , x\n", true, "CTRL+Q 已被其他程序占用，F25 无效"},
      {"[system]\nkey1=CTRL+\nkey2=\n", false, "CTRL+ 无效，（空） 无效"},
      {"[system]\nkey1=ctrl+q\nkey2=CTRL+Q\n", false, "CTRL+Q 与另一快捷键相同"},
  };
  for (const auto& c : cases) {
    Program program(c.config);
    if (c.holdCtrlQ) program.Desktop().HoldHotkeyElsewhere(os::ModControl, 'Q');
    program.App().Load();
    // nullopt means no balloon is expected at all, so ExpectBalloon is skipped.
    if (!c.text) {
      EXPECT_TRUE(program.Balloons().empty()) << c.config;
      continue;
    }
    ExpectBalloon(program, BalloonIcon::Warning, "快捷键不可用", *c.text, c.config);
  }
}

TEST(HotkeyNotice, IsShownAgainWhenTheSettingsWindowClosesWithAnUnusableKey) {
  Program program("");
  // The settings command here only rewrites config.ini; once it returns, the program rereads the
  // file and must warn about F25.
  program.App().SetSettingsCommand([&program] {
    testing::WriteText(Program::Host(program.Desktop().AppDir() + "\\config.ini"),
                       "[system]\nkey1=F25\n");
  });
  program.App().Load();
  EXPECT_TRUE(program.Balloons().empty());
  program.Desktop().ChooseMenuItems({MENU_SETTINGS});
  program.App().ShellMainMenu();
  ExpectBalloon(program, BalloonIcon::Warning, "快捷键不可用", "F25 无效", "after the settings");
}

// The open-folder item opens the folder if one is there. It warns with the folder path if a file
// holds that name, and gives a separate warning if nothing is there.
TEST(OpenFolderItem, ShowsAnExistingFolderAndOtherwiseSaysWhatIsInItsPlace) {
  Program program("");
  program.App().Load();
  const std::string folder = program.CaptureDir();
  program.Desktop().ChooseMenuItems({MENU_OPEN_FOLDER});
  program.App().ShellMainMenu();
  EXPECT_EQ(program.Desktop().OpenedFolders(), std::vector<std::string>{folder});
  EXPECT_TRUE(program.Balloons().empty());

  // A file in the folder's place is no folder: the shell would run it.
  fs::remove_all(Program::Host(folder));
  // OpenedFiles is checked empty below, so the shell was never asked to open this file.
  testing::WriteText(Program::Host(folder), "MZ");
  program.Desktop().ChooseMenuItems({MENU_OPEN_FOLDER});
  program.App().ShellMainMenu();
  // Still the single folder opened by the first choice.
  EXPECT_EQ(program.Desktop().OpenedFolders().size(), 1u);
  EXPECT_TRUE(program.Desktop().OpenedFiles().empty());
  ExpectBalloon(program, BalloonIcon::Warning, "抓图目录被同名文件占用", folder,
                "a file in its place");

  // With neither, the folder is missing.
  fs::remove(Program::Host(folder));
  program.Desktop().ChooseMenuItems({MENU_OPEN_FOLDER});
  program.App().ShellMainMenu();
  // Two balloons: the file-in-place warning and this missing-folder warning.
  ASSERT_EQ(program.Balloons().size(), 2u);
  EXPECT_EQ(program.Balloons().back().title, "抓图目录不存在");
  EXPECT_EQ(program.Balloons().back().text, folder);
  EXPECT_EQ(program.Desktop().OpenedFolders().size(), 1u);
}

// The overlay's window as far as these tests look at it.
class PlainOverlayView : public OverlayView {
 public:
  // Only the window handle is real; bounds, the picture and label sizes are ignored.
  explicit PlainOverlayView(WindowHandle window) : window_(window) {}
  WindowHandle Window() override { return window_; }
  void SetBounds(const PixelRect&) override {}
  void ShowPicture(const FrozenScreen*) override {}
  // An empty size for every label.
  PixelSize MeasureLabel(const std::string&) override { return {}; }
  // Recorded so a test can tell whether the overlay closed itself.
  void Unload() override { unloaded = true; }
  WindowHandle window_;
  bool unloaded = false;
};

class OverlayNoticeTest : public testing::SimDesktopTest {
 protected:
  // The base fixture's desktop_ is built before app_, which needs it; Load runs with no config
  // written.
  OverlayNoticeTest()
      : app_(desktop_, desktop_.CreateWindowWithDefaultProcedure(),
             desktop_.CreateWindowWithDefaultProcedure(), 1) {
    desktop_.PaintTestPattern();
    app_.Load();
  }
  // Opens an overlay, drags a rectangle, double-clicks in it and answers the
  // question; then `check` sees the overlay before it goes.
  void Choose(int answer, const std::function<void(OverlayPresenter&, PlainOverlayView&)>& check) {
    PlainOverlayView view(desktop_.CreateWindowWithDefaultProcedure());
    OverlayPresenter overlay(app_.State(), desktop_, view);
    overlay.Load();
    testing::DragOn(overlay, Point{100, 50}, Point{302, 152});
    // Answers are queued in order: the first goes to the question after the double-click, the OK
    // to any warning that follows.
    desktop_.AnswerMessageBoxes({answer, os::IdOk});
    testing::DoubleClickOn(overlay, Point{200, 100});
    // Runs while overlay and view are still alive; both go when Choose returns.
    check(overlay, view);
  }
  MainWindow app_;
};

// Yes leads to the save dialog and No to the clipboard copy. When either fails, the warning box is
// owned by the overlay window, the overlay stays topmost and open, and the chosen rectangle is
// kept. No balloon is used.
TEST_F(OverlayNoticeTest, AFailedSaveOrCopySaysWhyOverTheOverlayWhichKeepsItsRectangle) {
  const struct {
    const char* situation;
    int answer;
    std::function<void()> arrange;
    const char* text;
  } cases[] = {
      {"the file cannot be written", os::IdYes,
       [this] {
         desktop_.MakeReadOnly(desktop_.AppDir());
         desktop_.AnswerSaveDialogs({desktop_.AppDir() + "\\shot.bmp"});
       },
       "无法保存到该文件，请另选位置"},
      {"the clipboard is held", os::IdNo, [this] { desktop_.HoldClipboardElsewhere(true); },
       "剪贴板被其他程序占用，请稍后再试"},
  };
  for (const auto& c : cases) {
    // The fixture's desktop is shared by both rows, so the read-only app folder from the first row
    // is still in place for the second.
    c.arrange();
    // Counted first because the desktop keeps message boxes from earlier rows.
    const std::size_t shownBefore = desktop_.MessageBoxesShown().size();
    Choose(c.answer, [&](OverlayPresenter& overlay, PlainOverlayView& view) {
      const auto& boxes = desktop_.MessageBoxesShown();
      // Two new boxes: the question and the warning.
      ASSERT_EQ(boxes.size(), shownBefore + 2) << c.situation;
      EXPECT_EQ(boxes.back().owner, view.Window()) << c.situation;
      EXPECT_EQ(boxes.back().title, "提示") << c.situation;
      EXPECT_EQ(boxes.back().text, c.text) << c.situation;
      EXPECT_EQ(boxes.back().type, os::MbOk | os::MbIconWarning) << c.situation;
      EXPECT_FALSE(view.unloaded) << c.situation;
      EXPECT_TRUE(desktop_.IsTopmost(view.Window())) << c.situation;
      EXPECT_EQ(overlay.Session()->Chosen(), (PixelRect{101, 51, 200, 100})) << c.situation;
    });
    EXPECT_TRUE(desktop_.LogLines().back() == std::string("message: 提示: ") + c.text);
  }
  EXPECT_TRUE(desktop_.Balloons().empty());
}

// config.ini lives in the read-only app folder, so storing the region fails on both runs. Only one
// balloon is raised, and the region is still kept in memory.
TEST_F(OverlayNoticeTest, ARegionThatCannotBeStoredIsToldOncePerRun) {
  desktop_.MakeReadOnly(desktop_.AppDir());
  for (int run = 0; run < 2; ++run) {
    Choose(os::IdNo, [](OverlayPresenter&, PlainOverlayView& view) { EXPECT_TRUE(view.unloaded); });
  }
  ASSERT_EQ(desktop_.Balloons().size(), 1u);
  EXPECT_EQ(desktop_.Balloons()[0].kind, BalloonIcon::Warning);
  EXPECT_EQ(desktop_.Balloons()[0].title, "选区未保存");
  EXPECT_EQ(desktop_.Balloons()[0].text, "config.ini 无法写入，选区仅本次有效");
  EXPECT_EQ(app_.State().Selection.Width, 3030) << "the region still holds for this run";
}

// The overlay's Load takes down a balloon that is showing. After a shell restart the tray has lost
// the icon and refuses, which is logged.
TEST(OverlayOpening, TakesAwayTheBalloonThatWouldCoverIt) {
  Program program(kRegion);
  program.App().Load();
  program.PressDirectHotkey();
  ASSERT_TRUE(program.Desktop().BalloonUp());

  PlainOverlayView view(program.Desktop().CreateWindowWithDefaultProcedure());
  OverlayPresenter overlay(program.App().State(), program.Desktop(), view);
  overlay.Load();
  EXPECT_FALSE(program.Desktop().BalloonUp());
  EXPECT_EQ(program.Balloons().size(), 1u);
  EXPECT_FALSE(program.Logged("notice: the tray did not take the balloon away"));

  // A shell that lost the icon refuses; the log says so.
  program.Desktop().RestartShell();
  PlainOverlayView again(program.Desktop().CreateWindowWithDefaultProcedure());
  OverlayPresenter next(program.App().State(), program.Desktop(), again);
  // This Load tries again to take the balloon away, and the refusal shows in the log.
  next.Load();
  EXPECT_TRUE(program.Logged("notice: the tray did not take the balloon away"));
}

// A capture made from the overlay command, while the overlay is open, raises no balloon until the
// overlay closes.
TEST(OverlayOpening, ACaptureMadeMeanwhileIsToldOnceItHasClosed) {
  Program program(kRegion);
  program.App().Load();
  bool toldWhileOpen = true;
  program.App().SetOverlayCommand([&program, &toldWhileOpen] {
    program.PressDirectHotkey();
    toldWhileOpen = program.Desktop().BalloonUp();
  });
  // Control+Q is the default overlay key; the press runs the overlay command before it returns.
  ASSERT_TRUE(program.Desktop().PressHotkey(os::ModControl, 'Q'));

  EXPECT_FALSE(toldWhileOpen);
  // The capture folder's first entry must be the bitmap written while the overlay was open.
  ASSERT_EQ(fs::directory_iterator(Program::Host(program.CaptureDir()))->path().extension(),
            ".bmp");
  EXPECT_TRUE(program.Desktop().BalloonUp());
  ASSERT_EQ(program.Balloons().size(), 1u);
  EXPECT_EQ(program.Balloons()[0].title, "已保存截图");
}

// Captures made while the overlay is open are merged into one balloon. Failures come first, each
// success follows on its own line prefixed by the saved-capture label, and one failure is enough
// to give the warning title. A second success with the same base name gets " (2)", and notify=0
// drops the success lines.
TEST(OverlayOpening, EveryCaptureMadeMeanwhileIsToldInOneBalloonTheFailuresFirst) {
  // Each capture in turn: true writes, false finds the folder read-only.
  const struct {
    const char* situation;
    std::string config;
    std::vector<bool> writable;
    std::string title;
    std::string text;  // given the capture folder
  } cases[] = {
      {"a failure, then a success",
       kRegion,
       {false, true},
       "截图未保存",
       "无法写入 {dir}\n已保存截图：2008-04-12 15-10-58.bmp"},
      {"a success, then a failure",
       kRegion,
       {true, false},
       "截图未保存",
       "无法写入 {dir}\n已保存截图：2008-04-12 15-10-58.bmp"},
      {"two successes",
       kRegion,
       {true, true},
       "已保存截图",
       "2008-04-12 15-10-58.bmp\n2008-04-12 15-10-58 (2).bmp"},
      {"a success not to be told, and a failure",
       std::string(kRegion) + "notify=0\n",
       {true, false},
       "截图未保存",
       "无法写入 {dir}"},
  };
  for (const auto& c : cases) {
    Program program(c.config);
    program.App().Load();
    // c is captured by reference; the row outlives the overlay command, which runs during the
    // press below.
    program.App().SetOverlayCommand([&program, &c] {
      for (const bool writable : c.writable) {
        if (writable) {
          // Writability is set before each press, so every capture in the row meets its own folder
          // state.
          program.Desktop().MakeWritable(program.CaptureDir());
        } else {
          program.Desktop().MakeReadOnly(program.CaptureDir());
        }
        program.PressDirectHotkey();
      }
    });
    ASSERT_TRUE(program.Desktop().PressHotkey(os::ModControl, 'Q'));
    std::string text = c.text;
    // Five characters: the length of "{dir}".
    if (const auto at = text.find("{dir}"); at != std::string::npos) {
      text.replace(at, 5, program.CaptureDir());
    }
    // Only the saved-capture title goes with the Info icon; any failure makes it a Warning.
    const BalloonIcon kind = c.title == "已保存截图" ? BalloonIcon::Info : BalloonIcon::Warning;
    ExpectBalloon(program, kind, c.title, text, c.situation);
  }
}

}  // namespace
}  // namespace morrowlin
