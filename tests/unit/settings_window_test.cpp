// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "platform/sim/sim_startup_entry.h"
#include "settings/capture_folder.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "shell/settings_presenter.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

// Indexed by the modifier bits the shift argument carries: 1 names SHIFT, 2 CTRL and 4 ALT, as the
// cases below show.
const std::array<std::string, 3> kNames{"SHIFT", "CTRL", "ALT"};

// A view kept in maps, so a box or check never set reads as an empty string or false through
// operator[], which is also how tests inspect and edit it.
class BoxesView : public SettingsView {
 public:
  std::string Text(SettingsBox box) override { return texts[box]; }
  void SetText(SettingsBox box, const std::string& text) override { texts[box] = text; }
  bool NotifyChecked() override { return notify; }
  void SetNotifyChecked(bool checked) override { notify = checked; }
  bool Checked(SettingsCheck box) override { return checks[box]; }
  void SetChecked(SettingsCheck box, bool checked) override { checks[box] = checked; }
  WindowHandle Window() override { return kWindow; }
  // A fixed handle, so tests can check that a message box was owned by the settings window.
  static constexpr WindowHandle kWindow = 0x5e77;
  std::map<SettingsBox, std::string> texts;
  std::map<SettingsCheck, bool> checks;
  bool notify = false;
};

// The fixture shares its name with the function it tests, so Compose must qualify the call with
// morrowlin:: to reach the function and not the class.
class ComposeHotkeyText : public testing::SimDesktopTest {
 protected:
  // Hands the fixed modifier names and the simulated desktop to the function, so cases give only
  // the box text before the key, the key code and the modifier bits.
  std::string Compose(const std::string& before, int key, int shift) {
    return morrowlin::ComposeHotkeyText(before, key, shift, kNames, desktop_);
  }
};

TEST_F(ComposeHotkeyText, RebuildsTheTextFromTheModifiersAndTheKey) {
  // before is the box text before the key, key the key code, shift the bits 1, 2 and 4 for Shift,
  // Ctrl and Alt, and after the text expected; a key that names nothing keeps before only when no
  // modifier is held.
  const struct {
    const char* before;
    int key, shift;
    const char* after;
  } cases[] = {
      {"CTRL+Q", 17, 2, "CTRL+"},  // Ctrl pressed: registers nothing yet
      {"CTRL+", 81, 2, "CTRL+Q"},  // then Q while Ctrl is held
      {"X", 16, 1, "SHIFT+"},
      {"X", 18, 4, "ALT+"},
      {"X", 18, 6, "CTRL+ALT+"},
      {"X", 16, 7, "SHIFT+CTRL+ALT+"},
      {"X", 65, 3, "SHIFT+CTRL+A"},
      {"X", 65, 5, "SHIFT+ALT+A"},
      {"X", 49, 6, "CTRL+ALT+1"},
      {"X", 90, 7, "SHIFT+CTRL+ALT+Z"},
      {"CTRL+Q", 65, 0, "A"},  // a key alone is a bare key, not added to the text
      {"CTRL+", 65, 0, "A"},
      {"", 48, 0, "0"},
      {"X", 116, 2, "CTRL+F5"},  // function keys by their names
      {"X", 0x87, 5, "SHIFT+ALT+F24"},
      {"X", 112, 0, "F1"},
      {"X", 0x7B, 0, "F12"},
      {"X", 70, 2, "CTRL+"},  // not F, which would read as a function key
      {"X", 96, 2, "CTRL+"},  // keypad 0 has no name
      {"X", 70, 0, "X"},
      {"X", 18, 0, "X"},
      {"X", 13, 0, "X"},
      {"X", 27, 0, "X"},
      {"X", 111, 0, "X"},
      // Keys no character writes give their names.
      {"X", 0x20, 1, "SHIFT+SPACE"},
      {"X", 0x2E, 2, "CTRL+DELETE"},
      {"X", 0x21, 4, "ALT+PAGEUP"},
      {"X", 0x26, 0, "UP"},
      {"X", 0x13, 0, "PAUSE"},
      {"X", 0x2C, 2, "CTRL+PRINTSCREEN"},
      // Punctuation keys give the character they type.
      {"X", 0xBE, 2, "CTRL+."},
      {"X", 0xC0, 2, "CTRL+`"},
      {"X", 0xDE, 4, "ALT+'"},
      {"X", 0xBC, 2, "CTRL+"},  // "," separates texts
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compose(c.before, c.key, c.shift), c.after)
        << c.before << " key " << c.key << " shift " << c.shift;
  }
}

// Every key code from 0 to 255 under each of the 8 modifier states is composed from an empty box
// and parsed back; the text must register exactly the key and modifiers pressed, or nothing at
// all.
TEST_F(ComposeHotkeyText, EveryComposedTextRegistersWhatWasPressedOrNothing) {
  // The keys a text can name on the simulated US layout: letters but F, digits,
  // the named keys, F1 to F24 and the punctuation keys but ",".
  std::set<int> nameable{0x20, 0x09, 0x2D, 0x2E, 0x24, 0x23, 0x21, 0x22, 0x26, 0x28, 0x25, 0x27,
                         0x13, 0x2C, 0xBA, 0xBB, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
  for (int c = '0'; c <= '9'; ++c) nameable.insert(c);
  for (int c = 'A'; c <= 'Z'; ++c) nameable.insert(c);
  // 0x70 to 0x87 are the 24 codes the cases above show as F1 to F24.
  for (int c = 0x70; c <= 0x87; ++c) nameable.insert(c);
  // F is dropped because composing it would give text that reads as a function key, as the "CTRL+"
  // case for 70 shows.
  nameable.erase('F');
  for (int key = 0; key < 256; ++key) {
    for (int shift = 0; shift <= 7; ++shift) {
      const std::string text = Compose("", key, shift);
      // The text is parsed with ", " after it, the separator between texts, so a composed text
      // must stay whole when another follows.
      const auto registered = ParseHotkeyText(text + ", ", kNames, desktop_);
      // Reorders the bits into the registration mask, where Shift is 4, Ctrl 2 and Alt 1: shift 3,
      // Shift with Ctrl, gives 4 | 2 = 6.
      const std::uint32_t mask =
          (shift & 1 ? 4u : 0u) | (shift & 2 ? 2u : 0u) | (shift & 4 ? 1u : 0u);
      // Keys outside the set must parse to nothing, such as 17 with Ctrl, which composes "CTRL+",
      // or any key that leaves the empty box empty.
      const auto expected =
          nameable.count(key)
              ? std::optional(HotkeyCombination{mask, static_cast<std::uint32_t>(key)})
              : std::nullopt;
      EXPECT_EQ(registered, expected) << "key " << key << " shift " << shift << ": " << text;
    }
  }
}

// window_ is declared last, so state_, view_ and startup_, which its constructor takes, are built
// before it.
class SettingsWindowTest : public testing::SimDesktopTest {
 protected:
  SettingsWindowTest() : startup_(kProgramPath), window_(state_, desktop_, view_, startup_) {
    // Points the state at config.ini in the simulated program folder, which each test fills or
    // leaves absent.
    state_.Folders.ConfigFile = ConfigFile();
  }
  static constexpr const char* kProgramPath = "C:\\Tools\\Morrowlin\\Morrowlin.exe";
  ProgramState state_;
  BoxesView view_;
  sim::SimStartupEntry startup_;
  SettingsPresenter window_;
};

TEST_F(SettingsWindowTest, LoadShowsTheStoredValuesOrTheDefaults) {
  // With no config.ini every box shows its default.
  window_.Load();
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "CTRL+Q");
  EXPECT_EQ(view_.texts[SettingsBox::Key2], "CTRL+W");
  EXPECT_EQ(view_.texts[SettingsBox::Path], "cap");
  EXPECT_EQ(view_.texts[SettingsBox::Format], "bmp");

  WriteConfig("[system]\nkey1=ALT+1\nkey2=Q\npath=D:\\截图\nformat=PNG\n");
  window_.Load();
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "ALT+1");
  EXPECT_EQ(view_.texts[SettingsBox::Key2], "Q");
  EXPECT_EQ(view_.texts[SettingsBox::Path], "D:\\截图");
  // A stored PNG is shown lowercased.
  EXPECT_EQ(view_.texts[SettingsBox::Format], "png");

  WriteConfig("[system]\nformat=jpg\n");
  window_.Load();
  // A format other than the two shown is displayed as bmp.
  EXPECT_EQ(view_.texts[SettingsBox::Format], "bmp") << "what the program does with it";
}

TEST_F(SettingsWindowTest, TheFolderIsShownAndStoredAsWrittenSoThatItMovesWithTheProgram) {
  const struct {
    // The empty case leaves the path key out, and "path=" stores it empty; both show "cap".
    std::string stored;  // "path=" and its value, or nothing
    std::string shown;
  } cases[] = {
      {"", "cap"},
      {"path=\n", "cap"},
      {"path=shots\n", "shots"},
      {"path=..\\beside\n", "..\\beside"},
      {"path=D:\\截图\n", "D:\\截图"},
  };
  for (const auto& c : cases) {
    WriteConfig("[system]\nkey1=ALT+1\n" + c.stored);
    window_.Load();
    EXPECT_EQ(view_.texts[SettingsBox::Path], c.shown) << c.stored;
    // Only a hotkey changes, so the path written back comes from the box text as loaded.
    view_.texts[SettingsBox::Key1] = "ALT+2";  // only a hotkey changed
    ASSERT_TRUE(window_.Save());
    // The folder is stored exactly as shown, relative when it was relative, not resolved to a full
    // path.
    EXPECT_EQ(ReadIni(desktop_, "system", "path", "", ConfigFile()), c.shown) << c.stored;
    ProgramState applied;
    applied.Folders.ConfigFile = ConfigFile();
    // A fresh state reads the saved file, as the program does on applying settings.
    ApplySettings(applied, desktop_);
    EXPECT_EQ(applied.Folders.CaptureDir, CaptureDirFromText(desktop_, c.shown)) << c.stored;
    // Gives up whatever ApplySettings registered for that state's window, so no registration
    // carries into the next case.
    ReleaseHotkeys(desktop_, applied.Windows.MainWindow);
  }
  // A relative folder resolves against the program's folder: "cap" becomes AppDir plus "\cap".
  EXPECT_EQ(CaptureDirFromText(desktop_, "cap"), desktop_.AppDir() + "\\cap");
}

TEST_F(SettingsWindowTest, TheProgramsOwnHotkeysComposeIntoAFocusedBoxAndComeBackAfterwards) {
  using R = sim::SimDesktop::Registration;
  // A real window is needed for ApplySettings to register the hotkeys against.
  state_.Windows.MainWindow = desktop_.CreateWindowWithDefaultProcedure();
  ApplySettings(state_, desktop_);
  // The defaults are held: CTRL+Q for the overlay and CTRL+W for the direct capture.
  const std::vector<R> held{R{state_.Windows.MainWindow, HOTKEY_OVERLAY, os::ModControl, 'Q'},
                            R{state_.Windows.MainWindow, HOTKEY_DIRECT, os::ModControl, 'W'}};
  ASSERT_EQ(desktop_.Registrations(), held);
  window_.Load();

  // Swapping the two keys: each is pressed in the other's box.
  window_.HotkeyBoxFocus(true);
  // Focusing a hotkey box gives up every registration, so pressing a held combination reaches the
  // box instead of triggering a capture.
  EXPECT_TRUE(desktop_.Registrations().empty());
  // With nothing registered the press is not delivered, so nothing is captured.
  EXPECT_FALSE(desktop_.PressHotkey(os::ModControl, 'W')) << "no capture is written";
  // Ctrl alone is taken and leaves the text at "CTRL+"; the next key completes it.
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 17, kCtrlHeld));
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 'W', kCtrlHeld));
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key2, 'Q', kCtrlHeld));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "CTRL+W");
  EXPECT_EQ(view_.texts[SettingsBox::Key2], "CTRL+Q");
  // Moving from one box to the other calls with true again; the keys stay released rather than
  // being taken back in between.
  window_.HotkeyBoxFocus(true);  // from one box to the other
  EXPECT_TRUE(desktop_.Registrations().empty());
  window_.HotkeyBoxFocus(false);
  // The keys come back as they were when the window opened, not as now typed.
  EXPECT_EQ(desktop_.Registrations(), held) << "the keys the program holds until it closes";

  // Saved, the swap is stored; the keys held stay as they were until the
  // window closes and the settings are applied again.
  ASSERT_TRUE(window_.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "key1", "", ConfigFile()), "CTRL+W");
  EXPECT_EQ(ReadIni(desktop_, "system", "key2", "", ConfigFile()), "CTRL+Q");
  // A focus round after the save still brings back the keys first held; the saved ones take effect
  // only when settings are applied again.
  window_.HotkeyBoxFocus(true);
  window_.HotkeyBoxFocus(false);
  EXPECT_EQ(desktop_.Registrations(), held);

  // A window that goes while a box has the focus gives the keys back too.
  {
    // A second presenter on the same state and desktop, destroyed at the closing brace while its
    // box still has the focus.
    BoxesView view;
    SettingsPresenter other(state_, desktop_, view, startup_);
    other.Load();
    other.HotkeyBoxFocus(true);
    EXPECT_TRUE(desktop_.Registrations().empty());
  }
  // Its destruction re-registers both keys.
  EXPECT_EQ(desktop_.Registrations().size(), 2u);
}

TEST_F(SettingsWindowTest, AltF4InAHotkeyBoxIsLeftToCloseTheWindow) {
  // Each case resets the box to CTRL+Q first, so a refused key is seen to leave the text alone.
  window_.Load();
  const struct {
    int shift;
    bool composed;
    const char* text;
  } cases[] = {
      {kAltHeld, false, "CTRL+Q"},
      {kAltHeld | kShiftHeld, true, "SHIFT+ALT+F4"},
      {kCtrlHeld, true, "CTRL+F4"},
  };
  for (const auto& c : cases) {
    view_.texts[SettingsBox::Key1] = "CTRL+Q";
    // Alt alone with F4 returns false and leaves the text, so the key goes on to close the window;
    // with Shift or Ctrl added it is composed like any other function key.
    EXPECT_EQ(window_.KeyDown(SettingsBox::Key1, 0x73, c.shift), c.composed) << c.shift;
    EXPECT_EQ(view_.texts[SettingsBox::Key1], c.text) << c.shift;
  }
}

TEST_F(SettingsWindowTest, AComposingKeyIsNotTypedIntoTheBoxAsWell) {
  window_.Load();
  // true means the key was taken, so the box does not type it as well.
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 16, 1));
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 65, 1));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "SHIFT+A");
  // Editing keys without a modifier are the box's own.
  EXPECT_FALSE(window_.KeyDown(SettingsBox::Key1, 8, 0));
  EXPECT_FALSE(window_.KeyDown(SettingsBox::Key1, 13, 0));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "SHIFT+A");
  // F types a character but names no key: taken, and the text stays.
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 'F', 0));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "SHIFT+A");
  // The folder box is typed into freely.
  EXPECT_FALSE(window_.KeyDown(SettingsBox::Path, 65, 2));
  EXPECT_EQ(view_.texts[SettingsBox::Path], "cap");
}

TEST_F(SettingsWindowTest, PrintScreenComposesFromItsKeyUpAndNoOtherKeyDoes) {
  window_.Load();
  // Ordinary keys and modifiers compose on key down only, so their key up is not taken.
  EXPECT_FALSE(window_.KeyUp(SettingsBox::Key1, 'A', 2));
  EXPECT_FALSE(window_.KeyUp(SettingsBox::Key1, 17, 2));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "CTRL+Q");
  // PrintScreen composes on key up instead, with the modifiers held at that moment.
  EXPECT_TRUE(window_.KeyUp(SettingsBox::Key1, 0x2C, 0));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "PRINTSCREEN");
  EXPECT_TRUE(window_.KeyUp(SettingsBox::Key2, 0x2C, 4));
  EXPECT_EQ(view_.texts[SettingsBox::Key2], "ALT+PRINTSCREEN");
  EXPECT_FALSE(window_.KeyUp(SettingsBox::Path, 0x2C, 0));
  EXPECT_EQ(view_.texts[SettingsBox::Path], "cap");
}

TEST_F(SettingsWindowTest, SaveWritesAllEightKeysEvenWhenNothingChanged) {
  state_.Selection.Left = 150;
  state_.Selection.Top = 75;
  state_.Selection.Width = 300;
  // A negative height is stored as given, as "-1".
  state_.Selection.Height = -1;
  window_.Load();
  EXPECT_TRUE(window_.Save());
  const struct {
    const char* key;
    std::string value;
  } expected[] = {{"key1", "CTRL+Q"}, {"key2", "CTRL+W"}, {"path", "cap"},
                  {"format", "bmp"},  {"notify", "1"},    {"l", "150"},
                  {"t", "75"},        {"w", "300"},       {"h", "-1"}};
  for (const auto& e : expected) {
    // "<missing>" as default tells an absent key from one stored empty.
    EXPECT_EQ(ReadIni(desktop_, "system", e.key, "<missing>", ConfigFile()), e.value) << e.key;
  }

  // The choice made in the window is stored as the program reads it.
  view_.texts[SettingsBox::Format] = "png";
  // The format box is lowercase "png", which is written as it stands.
  window_.Save();
  EXPECT_EQ(ReadIni(desktop_, "system", "format", "<missing>", ConfigFile()), "png");
}

TEST_F(SettingsWindowTest, SavingKeepsTheRecordingSettingsTheWindowHasNoBoxFor) {
  // fps, pointer and maxsec have no box; Save must update its own keys in the file rather than
  // replace the file.
  WriteConfig("[system]\nfps=15\npointer=0\nmaxsec=30\n");
  window_.Load();
  view_.texts[SettingsBox::Format] = "png";
  EXPECT_TRUE(window_.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "fps", "<missing>", ConfigFile()), "15");
  EXPECT_EQ(ReadIni(desktop_, "system", "pointer", "<missing>", ConfigFile()), "0");
  EXPECT_EQ(ReadIni(desktop_, "system", "maxsec", "<missing>", ConfigFile()), "30");
  EXPECT_EQ(ReadIni(desktop_, "system", "format", "<missing>", ConfigFile()), "png");
}

TEST_F(SettingsWindowTest, AFolderTheFileCannotHoldIsRefusedOverTheWindowAndNothingIsWritten) {
  // Written with CRLF line ends so the byte comparison below proves a refused save leaves the file
  // untouched.
  const std::string config = "[system]\r\nkey1=ALT+1\r\npath=D:\\截图\r\nl=15\r\n";
  const struct {
    std::string folder;
    const char* message;
  } cases[] = {
      {"D:\\캡처", "无法保存设置：抓图目录含有系统代码页无法表示的字符"},
      {"D:\\\xF0\x9F\x93\xB7", "无法保存设置：抓图目录含有系统代码页无法表示的字符"},
      {"D:\\" + std::string(297, 'x'), "无法保存设置：抓图目录太长（最多 299 字节）"},
  };
  for (const auto& c : cases) {
    WriteConfig(config);
    window_.Load();
    view_.texts[SettingsBox::Key1] = "CTRL+ALT+Z";
    view_.texts[SettingsBox::Path] = c.folder;
    // Counted before the save, so one more box proves the save gave exactly one message.
    const std::size_t shown = desktop_.MessageBoxesShown().size();
    EXPECT_FALSE(window_.Save()) << c.folder;
    ASSERT_EQ(desktop_.MessageBoxesShown().size(), shown + 1) << c.folder;
    const auto& box = desktop_.MessageBoxesShown().back();
    EXPECT_EQ(box.owner, BoxesView::kWindow);
    EXPECT_EQ(box.title, "设置");
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.type, os::MbOk | os::MbIconWarning);
    // Read in binary, so the file must match byte for byte, CRLF included.
    EXPECT_EQ(testing::ReadText(AppPath("config.ini")), config) << c.folder;
    // What was typed stays in the boxes for the user to correct.
    EXPECT_EQ(view_.texts[SettingsBox::Path], c.folder);
    EXPECT_EQ(view_.texts[SettingsBox::Key1], "CTRL+ALT+Z");
  }
  // The longest folder that fits is stored and read back whole.
  const std::string longest = "D:\\" + std::string(296, 'x');
  view_.texts[SettingsBox::Path] = longest;
  EXPECT_TRUE(window_.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "path", "", ConfigFile()), longest);
}

TEST_F(SettingsWindowTest, TheRecentCapturesBoxShowsTheStoredNumberAndRefusesOneNotKept) {
  const struct {
    const char* stored;  // config.ini's line, or none
    const char* shown;
  } loads[] = {{nullptr, "10"},     {"recent=0", "0"},  {"recent=7", "7"},
               {"recent=99", "50"}, {"recent=-3", "0"}, {"recent=many", "10"}};
  for (const auto& c : loads) {
    WriteConfig(std::string("[system]\n") + (c.stored ? c.stored : "") + "\n");
    window_.Load();
    EXPECT_EQ(view_.texts[SettingsBox::Recent], c.shown) << (c.stored ? c.stored : "none");
  }

  const struct {
    const char* typed;
    const char* stored;  // nothing when refused
  } saves[] = {{"0", "0"},      {" 25 ", "25"},  {"50", "50"},
               {"51", nullptr}, {"-1", nullptr}, {"2.5", nullptr},
               {"", nullptr},   {"十", nullptr}, {"99999999999", nullptr}};
  for (const auto& c : saves) {
    WriteConfig("[system]\nrecent=7\n");
    window_.Load();
    view_.texts[SettingsBox::Recent] = c.typed;
    const std::size_t shown = desktop_.MessageBoxesShown().size();
    EXPECT_EQ(window_.Save(), c.stored != nullptr) << c.typed;
    // A refused save keeps the 7 already stored.
    EXPECT_EQ(ReadIni(desktop_, "system", "recent", "", ConfigFile()), c.stored ? c.stored : "7")
        << c.typed;
    if (c.stored) continue;
    ASSERT_EQ(desktop_.MessageBoxesShown().size(), shown + 1) << c.typed;
    EXPECT_EQ(desktop_.MessageBoxesShown().back().text,
              "无法保存设置：最近截图的数量须为 0 到 50 之间的整数");
    EXPECT_EQ(view_.texts[SettingsBox::Recent], c.typed) << "what was typed stays";
  }
}

TEST_F(SettingsWindowTest, TheNoticeSwitchIsReadAndWritten) {
  WriteConfig("[system]\nnotify=0\n");
  window_.Load();
  EXPECT_FALSE(view_.notify);
  // The switch is written as 1 when on.
  view_.notify = true;
  EXPECT_TRUE(window_.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "notify", "", ConfigFile()), "1");
  view_.notify = false;
  EXPECT_TRUE(window_.Save());
  // Loading again after saving off shows it off, so 0 is written and read back.
  window_.Load();
  EXPECT_FALSE(view_.notify);
}

TEST_F(SettingsWindowTest, ASaveThatCannotWriteSaysSoAndKeepsTheSelectionMarkedUnsaved) {
  state_.Selection.Left = 150;
  state_.Selection.Unsaved = true;
  window_.Load();
  // The program folder is made read-only, so config.ini cannot be created.
  desktop_.MakeReadOnly(desktop_.AppDir());
  view_.texts[SettingsBox::Key1] = "ALT+2";
  view_.texts[SettingsBox::Path] = "D:\\shots";
  view_.notify = false;
  EXPECT_FALSE(window_.Save());
  ASSERT_EQ(desktop_.MessageBoxesShown().size(), 1u);
  const auto& box = desktop_.MessageBoxesShown().back();
  EXPECT_EQ(box.owner, BoxesView::kWindow);
  EXPECT_EQ(box.title, "设置");
  EXPECT_EQ(box.text, "无法保存设置：config.ini 无法写入");
  EXPECT_EQ(box.type, os::MbOk | os::MbIconWarning);
  // The message is logged as well as shown, with its title first.
  EXPECT_EQ(desktop_.LogLines().back(), "message: 设置: 无法保存设置：config.ini 无法写入");
  // What was typed is still there for another try.
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "ALT+2");
  EXPECT_EQ(view_.texts[SettingsBox::Path], "D:\\shots");
  EXPECT_FALSE(view_.notify);
  // A failed save keeps the selection marked unsaved, and no file is left behind.
  EXPECT_TRUE(state_.Selection.Unsaved);
  EXPECT_FALSE(std::filesystem::exists(AppPath("config.ini")));

  desktop_.MakeWritable(desktop_.AppDir());
  // Once writable, the same save succeeds with no new message and clears the unsaved mark.
  EXPECT_TRUE(window_.Save());
  EXPECT_EQ(desktop_.MessageBoxesShown().size(), 1u);
  EXPECT_FALSE(state_.Selection.Unsaved);
  // The selection from the state is written with the typed values.
  EXPECT_EQ(ReadIni(desktop_, "system", "l", "", ConfigFile()), "150");
}

}  // namespace
}  // namespace morrowlin

namespace morrowlin {
namespace {

TEST_F(SettingsWindowTest, TheThirdHotkeyAndTheCopySwitchAreShownComposedAndSaved) {
  WriteConfig("[system]\nkey3=CTRL+F9\ncopy=1\n");
  window_.Load();
  EXPECT_EQ(view_.texts[SettingsBox::Key3], "CTRL+F9");
  EXPECT_TRUE(view_.checks[SettingsCheck::CopyDirectCapture]);

  // A function key composes in the third box as in the others.
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key3, 0x74, 2 | 4));  // Ctrl+Alt+F5
  EXPECT_EQ(view_.texts[SettingsBox::Key3], "CTRL+ALT+F5");
  view_.checks[SettingsCheck::CopyDirectCapture] = false;
  EXPECT_TRUE(window_.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "key3", "<missing>", ConfigFile()), "CTRL+ALT+F5");
  // The copy switch turned off is stored as 0.
  EXPECT_EQ(ReadIni(desktop_, "system", "copy", "<missing>", ConfigFile()), "0");

  // An emptied box takes no key again.
  view_.texts[SettingsBox::Key3] = "";
  EXPECT_TRUE(window_.Save());
  // An empty box stores the key with an empty value rather than leaving it out.
  EXPECT_EQ(ReadIni(desktop_, "system", "key3", "<missing>", ConfigFile()), "");
}

TEST_F(SettingsWindowTest, TheActiveWindowAndFullScreenKeysAreShownComposedAndSaved) {
  window_.Load();
  // With no config.ini these two boxes start empty, unlike the first two.
  EXPECT_EQ(view_.texts[SettingsBox::Key4], "");
  EXPECT_EQ(view_.texts[SettingsBox::Key5], "");
  WriteConfig("[system]\nkey4=ALT+F2\nkey5=PRINTSCREEN\n");
  window_.Load();
  EXPECT_EQ(view_.texts[SettingsBox::Key4], "ALT+F2");
  EXPECT_EQ(view_.texts[SettingsBox::Key5], "PRINTSCREEN");

  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key4, 0x74, kCtrlHeld));  // Ctrl+F5
  // PrintScreen composes on its key up.
  EXPECT_TRUE(window_.KeyUp(SettingsBox::Key5, 0x2C, kShiftHeld));   // Shift+PrintScreen
  EXPECT_EQ(view_.texts[SettingsBox::Key4], "CTRL+F5");
  EXPECT_EQ(view_.texts[SettingsBox::Key5], "SHIFT+PRINTSCREEN");
  ASSERT_TRUE(window_.Save());
  EXPECT_EQ(ReadIni(desktop_, "system", "key4", "<missing>", ConfigFile()), "CTRL+F5");
  EXPECT_EQ(ReadIni(desktop_, "system", "key5", "<missing>", ConfigFile()), "SHIFT+PRINTSCREEN");

  // The keys held when the window opened come back after a box had the
  // focus, the optional ones with the first two.
  using R = sim::SimDesktop::Registration;
  state_.Windows.MainWindow = desktop_.CreateWindowWithDefaultProcedure();
  ApplySettings(state_, desktop_);
  const std::vector<R> held = desktop_.Registrations();
  // Four keys are held: the first two and both optional ones, now set.
  ASSERT_EQ(held.size(), 4u);
  window_.Load();
  window_.HotkeyBoxFocus(true);
  EXPECT_TRUE(desktop_.Registrations().empty());
  window_.HotkeyBoxFocus(false);
  EXPECT_EQ(desktop_.Registrations(), held);
}

TEST_F(SettingsWindowTest, StartWithWindowsShowsTheRunValueAndSaveWritesOrRemovesIt) {
  // The value written for this program: its path in double quotes.
  const std::string ours = std::string("\"") + kProgramPath + "\"";
  const struct {
    const char* name;
    std::optional<std::string> before;
    bool shown;
    bool wanted;
    bool failWrites;
    std::optional<std::string> after;
    const char* message;
  } cases[] = {
      {"none, kept off", std::nullopt, false, false, false, std::nullopt, nullptr},
      {"none, switched on", std::nullopt, false, true, false, ours, nullptr},
      {"ours, switched off", ours, true, false, false, std::nullopt, nullptr},
      {"a moved program's, shown off and kept off", std::string("\"D:\\Old\\Morrowlin.exe\""),
       false, false, false, std::nullopt, nullptr},
      {"a moved program's, switched on", std::string("\"D:\\Old\\Morrowlin.exe\""), false, true,
       false, ours, nullptr},
      {"refused write", std::nullopt, false, true, true, std::nullopt,
       "无法设置开机时启动：注册表拒绝写入"},
      {"refused removal", ours, true, false, true, ours, "无法取消开机时启动：注册表拒绝删除"},
  };
  for (const auto& c : cases) {
    // The Run value is set before Load, which reads the checkbox from it, not from config.ini.
    startup_.SetValue(c.before);
    // When writes fail, both writing and removing the value are refused.
    startup_.FailWrites(c.failWrites);
    const std::size_t messages = desktop_.MessageBoxesShown().size();
    window_.Load();
    EXPECT_EQ(view_.checks[SettingsCheck::StartWithWindows], c.shown) << c.name;
    view_.checks[SettingsCheck::StartWithWindows] = c.wanted;
    // Save returns false only when a message is shown.
    EXPECT_EQ(window_.Save(), c.message == nullptr) << c.name;
    EXPECT_EQ(startup_.Value(), c.after) << c.name;
    if (c.message) {
      ASSERT_EQ(desktop_.MessageBoxesShown().size(), messages + 1) << c.name;
      EXPECT_EQ(desktop_.MessageBoxesShown().back().text, c.message) << c.name;
      // The box shows what the registry holds, and config.ini is saved.
      EXPECT_EQ(view_.checks[SettingsCheck::StartWithWindows], !c.wanted) << c.name;
      // config.ini is still written with the defaults loaded, though the Run value was refused.
      EXPECT_EQ(ReadIni(desktop_, "system", "key1", "<missing>", ConfigFile()), "CTRL+Q");
    } else {
      EXPECT_EQ(desktop_.MessageBoxesShown().size(), messages) << c.name;
    }
  }
}

}  // namespace
}  // namespace morrowlin
