// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "capture/direct/direct_capture.h"
#include "settings/capture_folder.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using testing::ReadBytes;
using testing::WriteText;

using R = sim::SimDesktop::Registration;

// Each test gets a main window from the simulated desktop, which the hotkeys are registered
// against, and the fixture's config path; WriteConfig, ConfigFile, AppPath and root_ come from
// SimDesktopTest.
class SettingsFile : public testing::SimDesktopTest {
 protected:
  SettingsFile() {
    state_.Windows.MainWindow = desktop_.CreateWindowWithDefaultProcedure();
    state_.Folders.ConfigFile = ConfigFile();
  }
  ProgramState state_;
};

// Section and key names match in any case, blanks around key and value are trimmed, a key under
// another section is not seen, an empty value gives an empty string rather than the default, and a
// missing key or file gives the default.
TEST_F(SettingsFile, ReadIniGivesTheValueOrTheDefault) {
  WriteConfig("[other]\r\nkey1=wrong\r\n[System]\r\n  KEY1 =  ALT+1  \r\nempty=\r\n");
  EXPECT_EQ(ReadIni(desktop_, "system", "key1", "CTRL+Q", ConfigFile()), "ALT+1");
  EXPECT_EQ(ReadIni(desktop_, "system", "empty", "x", ConfigFile()), "");
  EXPECT_EQ(ReadIni(desktop_, "system", "key2", "CTRL+W", ConfigFile()), "CTRL+W");
  EXPECT_EQ(ReadIni(desktop_, "system", "key1", "d", desktop_.AppDir() + "\\missing.ini"), "d");
}

// Values come back at most 299 bytes long: the 299-byte one whole, the 10000-byte one cut to its
// first 299.
TEST_F(SettingsFile, ReadIniCutsLongValuesTo299Bytes) {
  const std::string exact(299, 'a');
  const std::string longer(10000, 'b');
  WriteConfig("[system]\nexact=" + exact + "\nlonger=" + longer + "\n");
  EXPECT_EQ(ReadIni(desktop_, "system", "exact", "", ConfigFile()), exact);
  EXPECT_EQ(ReadIni(desktop_, "system", "longer", "", ConfigFile()), std::string(299, 'b'));
}

// With no file the overlay hotkey is Q and the direct one W, both with modifier 2, the folder cap
// is made under the program's folder, and the selection stays zero.
TEST_F(SettingsFile, NoConfigFileMeansDefaultsAndAFreshCaptureFolder) {
  ApplySettings(state_, desktop_);
  EXPECT_EQ(desktop_.Registrations(),
            (std::vector<R>{R{state_.Windows.MainWindow, HOTKEY_OVERLAY, 2, 'Q'},
                            R{state_.Windows.MainWindow, HOTKEY_DIRECT, 2, 'W'}}));
  EXPECT_EQ(state_.Folders.CaptureDir, desktop_.AppDir() + "\\cap");
  EXPECT_TRUE(std::filesystem::is_directory(AppPath("cap")));
  EXPECT_EQ(state_.Selection.Left, 0);
  EXPECT_EQ(state_.Selection.Top, 0);
  EXPECT_EQ(state_.Selection.Width, 0);
  EXPECT_EQ(state_.Selection.Height, 0);
}

// key1 sets the overlay hotkey and key2 the direct one; modifiers add up, ALT alone giving 1 and
// SHIFT+CTRL+ALT giving 7.
TEST_F(SettingsFile, LoadsStoredHotkeysFolderAndSelection) {
  const std::string folder = desktop_.AppDir() + "\\shots";
  WriteConfig("[system]\nkey1=SHIFT+CTRL+ALT+A\nkey2=ALT+1\npath=" + folder +
              "\nl=1500\nt=750\nw=3030\nh=1530\n");
  ApplySettings(state_, desktop_);
  EXPECT_EQ(desktop_.Registrations(),
            (std::vector<R>{R{state_.Windows.MainWindow, HOTKEY_DIRECT, 1, '1'},
                            R{state_.Windows.MainWindow, HOTKEY_OVERLAY, 7, 'A'}}));
  EXPECT_EQ(state_.Folders.CaptureDir, folder);
  EXPECT_TRUE(std::filesystem::is_directory(AppPath("shots")));
  EXPECT_EQ(state_.Selection.Left, 1500);
  EXPECT_EQ(state_.Selection.Top, 750);
  EXPECT_EQ(state_.Selection.Width, 3030);
  EXPECT_EQ(state_.Selection.Height, 1530);
}

// Only png, in any case and with blanks trimmed, chooses PNG; an empty, unknown or absent format
// key gives the bitmap format.
TEST_F(SettingsFile, OnlyFormatPngInAnyCaseMakesDirectCapturesPng) {
  const struct {
    const char* line;
    PictureFormat format;
  } cases[] = {
      {"format=png", PictureFormat::Png},    {"format=PNG", PictureFormat::Png},
      {"format = png ", PictureFormat::Png}, {"format=bmp", PictureFormat::Bitmap},
      {"format=", PictureFormat::Bitmap},    {"format=garbage", PictureFormat::Bitmap},
      {"", PictureFormat::Bitmap},
  };
  for (const auto& c : cases) {
    // Starting from the other format shows that ApplySettings set the value and did not just leave
    // it.
    state_.DirectCapture.Format =
        PictureFormat::Png == c.format ? PictureFormat::Bitmap : PictureFormat::Png;
    WriteConfig(std::string("[system]\r\n") + c.line + "\r\n");
    ApplySettings(state_, desktop_);
    EXPECT_EQ(state_.DirectCapture.Format, c.format) << c.line;
  }
}

// Frame rate is held to 5..20 with 10 by default, maxsec to 1..600 with 60, and pointer=0 turns
// the pointer off while pointer=no leaves it on; text that is not a number, or 2147483648 past 32
// bits, gives the default, and 7 with blanks around it is taken.
TEST_F(SettingsFile, RecordingSettingsAreKeptInTheirRangesAndRoundTrip) {
  const struct {
    const char* lines;
    RecordingSettings expected;
  } cases[] = {
      {"", {10, true, 60}},
      {"fps=15\r\npointer=0\r\nmaxsec=30", {15, false, 30}},
      {"fps=100\r\nmaxsec=99999", {20, true, 600}},
      {"fps=-3\r\nmaxsec=0", {5, true, 1}},
      {"fps=fast\r\npointer=no\r\nmaxsec=", {10, true, 60}},
      {"fps= 7 \r\npointer=1\r\nmaxsec=2147483648", {7, true, 60}},
  };
  for (const auto& c : cases) {
    WriteConfig(std::string("[system]\r\n") + c.lines + "\r\n");
    ApplySettings(state_, desktop_);
    EXPECT_EQ(state_.Recording, c.expected) << c.lines;
    // What the settings window saves comes back as it was read.
    const Settings read = LoadSettings(desktop_, ConfigFile());
    ASSERT_TRUE(SaveSettings(desktop_, ConfigFile(), read));
    EXPECT_EQ(LoadSettings(desktop_, ConfigFile()).recording, c.expected) << c.lines;
  }
}

// A selection is taken only if all four values are usable: t=abc, missing w and h, or h past 32
// bits leave the prior 1, 2, 3, 4. 13.5 rounds to the even 14, quotes and blanks around a number
// are dropped, and 40000 and -20000 are kept.
TEST_F(SettingsFile, ASelectionIsTakenWholeOrNotAtAll) {
  const struct {
    const char* config;
    std::array<std::int32_t, 4> selection;
  } cases[] = {
      // One unusable value: none is taken.
      {"[system]\nl=12.5\nt=abc\nw=40000\nh=-32769\n", {1, 2, 3, 4}},
      {"[system]\nl=13.5\nt=\" 7 \"\n", {1, 2, 3, 4}},
      {"[system]\nl=1\nt=2\nw=3\nh=2147483648\n", {1, 2, 3, 4}},
      // Halves to even and blanks as ever; values past 16 bits as they are.
      {"[system]\nl=13.5\nt=\" 7 \"\nw=40000\nh=-20000\n", {14, 7, 40000, -20000}},
  };
  for (const auto& c : cases) {
    // Reset each case so that a selection not taken shows as 1, 2, 3, 4.
    state_.Selection.Left = 1;
    state_.Selection.Top = 2;
    state_.Selection.Width = 3;
    state_.Selection.Height = 4;
    WriteConfig(c.config);
    ApplySettings(state_, desktop_);
    EXPECT_EQ((std::array{state_.Selection.Left, state_.Selection.Top, state_.Selection.Width,
                          state_.Selection.Height}),
              c.selection)
        << c.config;
    // Released so the next ApplySettings starts with no registrations and registers both again.
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  }
}

// Values past 16 bits, such as 40000 and -20000, survive a write and a read; afterwards the file
// holds the last selection, -19200, 0, 1, 2, as lines ending in CR LF.
TEST_F(SettingsFile, TheSelectionRoundTripsThroughConfigIniIn32Bits) {
  const std::array<std::int32_t, 4> selections[] = {
      {1500, 1800, 3015, 1515}, {40000, -20000, 34515, 21600}, {-19200, 0, 1, 2}};
  for (const auto& selection : selections) {
    // Copies of the fixture's state keep its window and config path, so only the selection differs
    // between writing and reading.
    ProgramState written = state_;
    written.Selection.Left = selection[0];
    written.Selection.Top = selection[1];
    written.Selection.Width = selection[2];
    written.Selection.Height = selection[3];
    WriteSelection(written, desktop_);
    ProgramState read = state_;
    ApplySettings(read, desktop_);
    EXPECT_EQ((std::array{read.Selection.Left, read.Selection.Top, read.Selection.Width,
                          read.Selection.Height}),
              selection);
    ReleaseHotkeys(desktop_, read.Windows.MainWindow);
  }
  // Values that fit 16 bits are written exactly as before.
  EXPECT_NE(testing::ReadText(AppPath("config.ini")).find("l=-19200\r\nt=0\r\nw=1\r\nh=2\r\n"),
            std::string::npos);
}

// A file of UTF-16LE text with its byte-order mark.
std::string Utf16File(const std::string& ascii) {
  // The mark FF FE, then each ASCII character followed by a zero byte, its UTF-16LE form; only
  // ASCII input maps this way.
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Whatever the file holds, both hotkeys and the cap folder take their defaults, and Left, preset
// to 7, shows whether a selection was read: a 10 KB line is passed over with the keys after it
// still read, keys outside [system] are not, and UTF-16 and UTF-8 files with a mark are read.
TEST_F(SettingsFile, BrokenConfigFilesGiveDefaultsAndTheProgramStillGetsBothHotkeys) {
  std::string randomBytes;
  // A fixed pattern; since 7919 is odd, each run of 256 bytes holds every byte value once.
  for (int i = 0; i < 4096; ++i) randomBytes += static_cast<char>((i * 7919 + 13) % 256);
  const struct {
    const char* what;
    std::string content;
    std::int32_t left;
  } cases[] = {
      {"empty", "", 7},
      {"random bytes", randomBytes, 7},
      {"a 10 KB line", "[system]\n" + std::string(10240, 'x') + "\nl=15\nt=1\nw=1\nh=1\n", 15},
      {"no section", "key1=ALT+1\nl=30\nt=1\nw=1\nh=1\n", 7},
      {"another section", "[other]\nkey1=ALT+1\nl=30\nt=1\nw=1\nh=1\n", 7},
      {"UTF-16", Utf16File("[system]\r\nl=45\r\nt=1\r\nw=1\r\nh=1\r\n"), 45},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[system]\nl=60\nt=1\nw=1\nh=1\n", 60},
  };
  for (const auto& c : cases) {
    WriteText(AppPath("config.ini"), c.content);
    ProgramState state;
    state.Windows.MainWindow = state_.Windows.MainWindow;
    state.Folders.ConfigFile = ConfigFile();
    state.Selection.Left = 7;
    ApplySettings(state, desktop_);
    EXPECT_EQ(desktop_.Registrations(),
              (std::vector<R>{R{state.Windows.MainWindow, HOTKEY_OVERLAY, 2, 'Q'},
                              R{state.Windows.MainWindow, HOTKEY_DIRECT, 2, 'W'}}))
        << c.what;
    EXPECT_EQ(state.Folders.CaptureDir, desktop_.AppDir() + "\\cap") << c.what;
    EXPECT_EQ(state.Selection.Left, c.left) << c.what;
    ReleaseHotkeys(desktop_, state.Windows.MainWindow);
  }
}

// The UTF-16 file's key2 sets the direct hotkey to ALT+1, while the overlay one keeps Q with
// modifier 2.
TEST_F(SettingsFile, UTF16HotkeysAreRead) {
  WriteText(AppPath("config.ini"), Utf16File("[system]\r\nkey2=ALT+1\r\n"));
  ApplySettings(state_, desktop_);
  EXPECT_EQ(desktop_.Registrations(),
            (std::vector<R>{R{state_.Windows.MainWindow, HOTKEY_DIRECT, 1, '1'},
                            R{state_.Windows.MainWindow, HOTKEY_OVERLAY, 2, 'Q'}}));
}

// Only the last folder is made: missing\cap is still taken as the capture folder, but with missing
// absent nothing is created.
TEST_F(SettingsFile, ACaptureFolderIsMadeOneLevelDeepOnly) {
  const std::string deep = desktop_.AppDir() + "\\missing\\cap";
  WriteConfig("[system]\npath=" + deep + "\n");
  ApplySettings(state_, desktop_);
  EXPECT_EQ(state_.Folders.CaptureDir, deep);
  EXPECT_FALSE(std::filesystem::exists(AppPath("missing")));
}

// A relative text is joined to the program's folder by a backslash and kept as written, ..
// included; a drive path, d:shots, a server share or \shots is used as it stands; an empty or
// blank text gives cap.
TEST_F(SettingsFile, TheCaptureFolderIsTakenFromTheProgramsFolderUnlessItNamesItsOwnPlace) {
  const std::string app = desktop_.AppDir();
  const std::string elsewhere = (root_ / "elsewhere").string();
  const struct {
    std::string config;
    std::string folder;
  } cases[] = {
      {"[system]\n", app + "\\cap"},
      {"[system]\npath=\n", app + "\\cap"},  // an emptied box, saved
      {"[system]\npath=   \n", app + "\\cap"},
      {"[system]\npath=shots\n", app + "\\shots"},
      {"[system]\npath=截图\n", app + "\\截图"},
      {"[system]\npath=..\\beside\n", app + "\\..\\beside"},
      {"[system]\npath=" + elsewhere + "\n", elsewhere},
      {"[system]\npath=D:\\shots\n", "D:\\shots"},
      {"[system]\npath=d:shots\n", "d:shots"},
      {"[system]\npath=\\\\server\\share\n", "\\\\server\\share"},
      {"[system]\npath=\\shots\n", "\\shots"},
  };
  for (const auto& c : cases) {
    WriteConfig(c.config);
    ProgramState state;
    state.Folders.ConfigFile = ConfigFile();
    ApplySettings(state, desktop_);
    EXPECT_EQ(state.Folders.CaptureDir, c.folder) << c.config;
    ReleaseHotkeys(desktop_, state.Windows.MainWindow);
  }
  EXPECT_TRUE(std::filesystem::is_directory(AppPath("shots")));
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "elsewhere"));
}

// The limit is 299 bytes in the code page: 149 ideographs take 298, so a plus them fits and ab
// plus them does not. Characters the code page lacks and a cut character are refused, as is a last
// name ending in a dot or space; . and .. as whole names and a closing backslash pass.
TEST_F(SettingsFile, CaptureFolderTextsThatConfigIniCannotHoldAreRefusedWithTheReason) {
  const std::string notInCodePage = "无法保存设置：抓图目录含有系统代码页无法表示的字符";
  const std::string tooLong = "无法保存设置：抓图目录太长（最多 299 字节）";
  const std::string endsInDot =
      "无法保存设置：抓图目录的最后一级不能以点或空格结尾（Windows 会去掉它们）";
  std::string ideographs;
  for (int i = 0; i < 149; ++i) ideographs += "图";
  const struct {
    std::string text;
    std::optional<std::string> problem;
  } cases[] = {
      {"", std::nullopt},
      {"D:\\截图（新）\\２０２４", std::nullopt},
      {std::string(299, 'a'), std::nullopt},
      {std::string(300, 'a'), tooLong},
      // 149 ideographs: 298 bytes in the code page (447 in UTF-8).
      {"a" + ideographs, std::nullopt},
      {"ab" + ideographs, tooLong},
      {"D:\\캡처", notInCodePage},
      {"D:\\shots \xF0\x9F\x93\xB7", notInCodePage},  // an emoji
      {"D:\\caf\xC3\xA9", notInCodePage},             // é: a best fit would store "e"
      {"D:\\\xE5\x9B", notInCodePage},                // a character cut in half
      // Windows strips the dots and spaces that end a name: the folder made
      // would not be the one written into.
      {"D:\\shots..", endsInDot},
      {"cap.", endsInDot},
      {"cap ", endsInDot},
      {"D:\\shots. \\", endsInDot},
      {"..\\beside", std::nullopt},
      {"cap\\..", std::nullopt},
      {".", std::nullopt},
      {"D:\\shots\\", std::nullopt},
      {"D:\\a.b\\c", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptureFolderTextProblem(desktop_, c.text), c.problem) << c.text;
  }
}

// Such a stored text sets CaptureDirProblem to the refusal's reason without its leading words,
// makes no folder, and makes DirectCapture give FolderRefused; the second case is too long as a
// whole, 120 + 1 + 200 = 321 bytes.
TEST_F(SettingsFile, AStoredFolderTextThatCannotBeUsedMakesNoFolderAndCapturesWait) {
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      // Read back cut to 299 bytes, it would name another folder.
      {std::string(300, 'a'), "抓图目录太长（最多 299 字节）"},
      {std::string(120, 'a') + "\\" + std::string(200, 'b'), "抓图目录太长（最多 299 字节）"},
      {"shots..", "抓图目录的最后一级不能以点或空格结尾（Windows 会去掉它们）"},
  };
  for (const auto& c : cases) {
    WriteConfig("[system]\nl=150\nt=75\nw=300\nh=150\npath=" + c.text + "\n");
    ProgramState state;
    state.Folders.ConfigFile = ConfigFile();
    ApplySettings(state, desktop_);
    EXPECT_EQ(state.Folders.CaptureDirProblem, c.reason) << c.text;
    const auto result = DirectCapture(state, desktop_);
    EXPECT_EQ(result.outcome, DirectCaptureOutcome::FolderRefused) << c.text;
    std::vector<std::string> made;
    // Anything here but config.ini would be a folder or picture made despite the refusal.
    for (const auto& entry : std::filesystem::directory_iterator(AppPath(""))) {
      if (entry.path().filename() != "config.ini") made.push_back(entry.path().string());
    }
    EXPECT_TRUE(made.empty()) << c.text << ": " << (made.empty() ? "" : made[0]);
    ReleaseHotkeys(desktop_, state.Windows.MainWindow);
  }

  // Fixed, the folder is made and used again.
  WriteConfig("[system]\nl=150\nt=75\nw=300\nh=150\npath=shots\n");
  ApplySettings(state_, desktop_);
  EXPECT_EQ(state_.Folders.CaptureDirProblem, "");
  EXPECT_TRUE(DirectCapture(state_, desktop_).Written());
}

// The stored selection replaces a value changed in memory, and with the hotkeys released first the
// desktop ends with two registrations.
TEST_F(SettingsFile, ASecondApplyReplacesTheSelectionWithTheStoredOne) {
  WriteConfig("[system]\nl=15\nt=30\nw=45\nh=60\n");
  ApplySettings(state_, desktop_);
  state_.Selection.Left = 999;
  ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  ApplySettings(state_, desktop_);
  EXPECT_EQ(state_.Selection.Left, 15);
  EXPECT_EQ(desktop_.Registrations().size(), 2u);
}

// WriteSelection changes only l, t, w and h: key1 survives, l=5 becomes -15, and 32767 and 0 are
// written as plain numbers.
TEST_F(SettingsFile, WriteSelectionKeepsTheOtherKeys) {
  WriteConfig("[system]\nkey1=ALT+1\nl=5\n");
  state_.Selection.Left = -15;
  state_.Selection.Top = 30;
  state_.Selection.Width = 32767;
  state_.Selection.Height = 0;
  WriteSelection(state_, desktop_);
  EXPECT_EQ(ReadIni(desktop_, "system", "key1", "", ConfigFile()), "ALT+1");
  EXPECT_EQ(ReadIni(desktop_, "system", "l", "", ConfigFile()), "-15");
  EXPECT_EQ(ReadIni(desktop_, "system", "t", "", ConfigFile()), "30");
  EXPECT_EQ(ReadIni(desktop_, "system", "w", "", ConfigFile()), "32767");
  EXPECT_EQ(ReadIni(desktop_, "system", "h", "", ConfigFile()), "0");
}

}  // namespace
}  // namespace morrowlin
