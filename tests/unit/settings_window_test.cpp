#include <gtest/gtest.h>

#include <map>

#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "settings/settings_window.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

const std::array<std::string, 3> kNames{"SHIFT", "CTRL", "ALT"};

class BoxesView : public SettingsView {
 public:
  std::string Text(SettingsBox box) override { return texts[box]; }
  void SetText(SettingsBox box, const std::string& text) override { texts[box] = text; }
  std::map<SettingsBox, std::string> texts;
};

TEST(ComposeHotkeyText, RebuildsTheTextFromTheModifiersAndTheKey) {
  const struct {
    const char* before;
    int key, shift;
    const char* after;
  } cases[] = {
      {"CTRL+Q", 17, 2, "CTRL"},       // Ctrl pressed
      {"CTRL", 81, 2, "CTRL+Q"},       // then Q while Ctrl is held
      {"X", 16, 1, "SHIFT"},           {"X", 18, 4, "ALT"},
      {"X", 65, 3, "SHIFT+CTRL+A"},    {"X", 65, 5, "SHIFT+ALT+A"},
      {"X", 49, 6, "CTRL+ALT+1"},      {"X", 90, 7, "SHIFT+CTRL+ALT+Z"},
      {"CTRL+Q", 65, 0, "CTRL+Q+A"},   // a key alone appends to whatever is there
      {"", 65, 0, "+A"},
      {"X", 116, 2, "CTRL"},           // F5: function keys append nothing
      {"X", 112, 0, "X"},              {"X", 18, 0, "X"},
      {"X", 19, 0, "X+\x13"},          {"X", 111, 0, "X+o"},
      {"X", 96, 2, "CTRL+`"},          // keypad 0 to 9 give ` and a to i
      {"X", 97, 2, "CTRL+a"},          {"X", 105, 2, "CTRL+i"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeHotkeyText(c.before, c.key, c.shift, kNames), c.after)
        << c.before << " key " << c.key << " shift " << c.shift;
  }
}

TEST(ComposeHotkeyText, EveryComposedCombinationRegistersWhatWasPressed) {
  for (int key = 19; key < 112; ++key) {
    for (int shift = 1; shift <= 7; ++shift) {
      const auto registered = ParseHotkeyText(ComposeHotkeyText("", key, shift, kNames) + ", ", kNames);
      // "F" reads as a function key; "," and "+" separate the text itself.
      if (key == 'F' || key == ',' || key == '+') {
        EXPECT_FALSE(registered.has_value()) << key;
        continue;
      }
      const std::uint32_t mask = (shift & 1 ? 4u : 0u) + (shift & 2 ? 2u : 0u) + (shift & 4 ? 1u : 0u);
      ASSERT_TRUE(registered.has_value()) << key << " " << shift;
      EXPECT_EQ(*registered, (HotkeyCombination{mask, static_cast<std::uint32_t>(key)}))
          << key << " " << shift;
    }
  }
}

class SettingsWindowTest : public testing::SimDesktopTest {
 protected:
  SettingsWindowTest() : window_(state_, desktop_, view_) { state_.ConfigFile = ConfigFile(); }
  ProgramState state_;
  BoxesView view_;
  SettingsWindow window_;
};

TEST_F(SettingsWindowTest, LoadShowsTheStoredValuesOrTheDefaults) {
  window_.Load();
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "CTRL+Q");
  EXPECT_EQ(view_.texts[SettingsBox::Key2], "CTRL+W");
  EXPECT_EQ(view_.texts[SettingsBox::Path], desktop_.AppDir() + "\\cap");

  WriteConfig("[system]\nkey1=ALT+1\nkey2=Q\npath=D:\\截图\n");
  window_.Load();
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "ALT+1");
  EXPECT_EQ(view_.texts[SettingsBox::Key2], "Q");
  EXPECT_EQ(view_.texts[SettingsBox::Path], "D:\\截图");
}

TEST_F(SettingsWindowTest, AComposingKeyIsNotTypedIntoTheBoxAsWell) {
  window_.Load();
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 16, 1));
  EXPECT_TRUE(window_.KeyDown(SettingsBox::Key1, 65, 1));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "SHIFT+A");
  // Editing keys without a modifier are the box's own.
  EXPECT_FALSE(window_.KeyDown(SettingsBox::Key1, 8, 0));
  EXPECT_EQ(view_.texts[SettingsBox::Key1], "SHIFT+A");
  // The folder box is typed into freely.
  EXPECT_FALSE(window_.KeyDown(SettingsBox::Path, 65, 2));
  EXPECT_EQ(view_.texts[SettingsBox::Path], desktop_.AppDir() + "\\cap");
}

TEST_F(SettingsWindowTest, SaveWritesAllSevenKeysEvenWhenNothingChanged) {
  state_.SelLeft = 150;
  state_.SelTop = 75;
  state_.SelWidth = 300;
  state_.SelHeight = -1;
  window_.Load();
  window_.Save();
  const struct {
    const char* key;
    std::string value;
  } expected[] = {{"key1", "CTRL+Q"}, {"key2", "CTRL+W"}, {"path", desktop_.AppDir() + "\\cap"},
                  {"l", "150"},       {"t", "75"},        {"w", "300"},
                  {"h", "-1"}};
  for (const auto& e : expected) {
    EXPECT_EQ(ReadIni(desktop_, "system", e.key, "<missing>", ConfigFile()), e.value) << e.key;
  }
}

}  // namespace
}  // namespace morrowlin
