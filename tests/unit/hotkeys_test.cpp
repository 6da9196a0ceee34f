// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "settings/hotkeys.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

// Modifier names handed to the parser. The expected combinations below give ALT the bit 1, CTRL 2
// and SHIFT 4, so the bits do not follow this list's order, and the names match in any letter
// case.
const std::array<std::string, 3> kNames{"SHIFT", "CTRL", "ALT"};

// One parser input and its expected result; an empty optional means the text must name no key.
struct TextCase {
  std::string_view text;
  std::optional<HotkeyCombination> combination;
};

// The fixture shares the parser's name, so calls inside it qualify the function with the namespace
// to reach the free function rather than the class.
class ParseHotkeyText : public testing::SimDesktopTest {
 protected:
  void ExpectParses(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) {
      // The text is printed in quotes so that leading, trailing and embedded blanks show in a
      // failure message.
      EXPECT_EQ(morrowlin::ParseHotkeyText(c.text, kNames, desktop_), c.combination)
          << "\"" << c.text << "\"";
    }
  }
};

constexpr auto kNone = std::nullopt;

// Only the text before the first comma is read, so whatever follows never matters, and a leading
// comma leaves nothing to parse. A token that is no modifier name, placed before the last one,
// adds no bit; the last token is the key.
TEST_F(ParseHotkeyText, KeepsTheCombinationsThatAlwaysWorked) {
  ExpectParses({
      {"CTRL+Q", HotkeyCombination{2, 'Q'}},
      {"SHIFT+CTRL+ALT+A", HotkeyCombination{7, 'A'}},
      {"ALT+1", HotkeyCombination{1, '1'}},
      {"Q", HotkeyCombination{0, 'Q'}},         // a bare key on purpose
      {"CTRL+Q+A", HotkeyCombination{2, 'A'}},  // Q in a modifier place adds nothing
      {"CTRL+Q, anything", HotkeyCombination{2, 'Q'}},
      {"CTRL+Q,", HotkeyCombination{2, 'Q'}},
      {"CTRL+F", kNone},  // F stands for no function key
      {"CTRL+F5", HotkeyCombination{2, 0x74}},
      {"F", kNone},
      {"ctrl+f", kNone},
      {"CTRL+", kNone},
      {"", kNone},
      {",CTRL+Q", kNone},
  });
}

// A last token that is a modifier name names no key. Blanks around tokens are dropped, and letters
// map to their upper-case key. Repeated modifiers are combined rather than summed: ALT, alt, ALT
// and SHIFT give 1 | 4 = 5. Text that is not valid UTF-8, or holds a NUL or a control character,
// gives no combination.
TEST_F(ParseHotkeyText, NeverReadsAModifierNameOrACharacterCodeAsAnotherKey) {
  ExpectParses({
      // A modifier name as the key names no key (was its first letter).
      {"CTRL", kNone},
      {"ALT", kNone},
      {"SHIFT+CTRL", kNone},
      {"CTRL+ALT", kNone},
      {"ctrl+alt+Shift", kNone},
      {"CTRL+Q+ALT", kNone},
      // Blanks around tokens (was bare Space).
      {"CTRL + Q", HotkeyCombination{2, 'Q'}},
      {" CTRL+Q", HotkeyCombination{2, 'Q'}},
      {"\tSHIFT +  ALT\t+ 1 , x", HotkeyCombination{5, '1'}},
      {"CTRL+ ", kNone},
      // Names in any case, letters by their key (was F2, F8, bare Q).
      {"ctrl+q", HotkeyCombination{2, 'Q'}},
      {"ctrl+w", HotkeyCombination{2, 'W'}},
      {"ctrl+Q", HotkeyCombination{2, 'Q'}},
      {"Shift+Alt+z", HotkeyCombination{5, 'Z'}},
      // Repeated names count once (were added up to Shift).
      {"CTRL+CTRL+Q", HotkeyCombination{2, 'Q'}},
      {"ALT+alt+ALT+SHIFT+1", HotkeyCombination{5, '1'}},
      // Punctuation by its own key (was Delete, keypad 0, Insert, Help, Right).
      {"CTRL+.", HotkeyCombination{2, 0xBE}},
      {"CTRL+`", HotkeyCombination{2, 0xC0}},
      {"ALT+-", HotkeyCombination{1, 0xBD}},
      {"CTRL+/", HotkeyCombination{2, 0xBF}},
      {"CTRL+'", HotkeyCombination{2, 0xDE}},
      // Characters no key types unshifted.
      {"CTRL+!", kNone},
      {"CTRL+\xE4\xB8\xAD", kNone},  // a Chinese character
      {"CTRL+\xC3\xA9", kNone},      // e acute, not on this layout
      {"CTRL+\xC0\xAE", kNone},      // "." written overlong is no character
      {"CTRL+\xE4\xB8", kNone},      // a cut-off character
      {std::string_view("CTRL+\0", 6), kNone},
      {"CTRL+\x1B", kNone},  // a control character
      {std::string_view("CTRL+\0Q", 7), kNone},
  });
}

// A key token longer than one character must match a key name exactly, in any case; abbreviations,
// spaced names, longer words and doubled letters give nothing.
TEST_F(ParseHotkeyText, ASeveralCharacterKeyIsAKeyNameOrNothing) {
  ExpectParses({
      {"SPACE", HotkeyCombination{0, 0x20}},
      {"CTRL+Tab", HotkeyCombination{2, 0x09}},
      {"SHIFT+INSERT", HotkeyCombination{4, 0x2D}},
      {"CTRL+ALT+delete", HotkeyCombination{3, 0x2E}},
      {"ALT+HOME", HotkeyCombination{1, 0x24}},
      {"ALT+END", HotkeyCombination{1, 0x23}},
      {"CTRL+PageUp", HotkeyCombination{2, 0x21}},
      {"CTRL+PAGEDOWN", HotkeyCombination{2, 0x22}},
      {"ALT+UP", HotkeyCombination{1, 0x26}},
      {"ALT+DOWN", HotkeyCombination{1, 0x28}},
      {"ALT+LEFT", HotkeyCombination{1, 0x25}},
      {"ALT+RIGHT", HotkeyCombination{1, 0x27}},
      {"PAUSE", HotkeyCombination{0, 0x13}},
      {"PRINTSCREEN", HotkeyCombination{0, 0x2C}},
      {"ctrl + printscreen", HotkeyCombination{2, 0x2C}},
      // Unknown names, abbreviations and words were their first letter.
      {"CTRL+Quit", kNone},
      {"ESC", kNone},
      {"CTRL+ENTER", kNone},
      {"PGUP", kNone},
      {"PRINT SCREEN", kNone},
      {"SPACEBAR", kNone},
      {"CTRL+QQ", kNone},
  });
}

// F followed by 1 to 24 with no leading zero names a function key. F1 is 0x70 and each next number
// adds one, so F13 is 0x7C and F24 is 0x87.
TEST_F(ParseHotkeyText, FunctionKeysAreNamedF1ToF24AloneOrWithModifiers) {
  ExpectParses({
      {"F1", HotkeyCombination{0, 0x70}},
      {"f12", HotkeyCombination{0, 0x7B}},
      {"F24", HotkeyCombination{0, 0x87}},
      {"SHIFT+CTRL+F9", HotkeyCombination{6, 0x78}},
      {"alt + f10 , x", HotkeyCombination{1, 0x79}},
      {"F13", HotkeyCombination{0, 0x7C}},
      // Texts that name no function key.
      {"F0", kNone},
      {"F25", kNone},
      {"F05", kNone},
      {"F100", kNone},
      {"F1A", kNone},
      {"F-1", kNone},
      {"CTRL+F 5", kNone},
      {"FF", kNone},
  });
}

TEST_F(ParseHotkeyText, EveryFunctionKeysTokenReadsBackAsThatKey) {
  // The range 0x70 through 0x87 inclusive is 24 keys. Each key's token, read back after CTRL+,
  // must give modifier 2 and the same key.
  for (std::uint32_t key = 0x70; key <= 0x87; ++key) {
    const auto token = HotkeyKeyToken(key, desktop_);
    ASSERT_TRUE(token) << key;
    EXPECT_EQ(morrowlin::ParseHotkeyText("CTRL+" + *token, kNames, desktop_),
              (HotkeyCombination{2, key}))
        << *token;
  }
  // The first code past F24 has no token.
  EXPECT_EQ(HotkeyKeyToken(0x88, desktop_), std::nullopt);
}

class HotkeyRegistration : public testing::SimDesktopTest {};

// F8 is 0x70 + 7 = 0x77, and 49 and 81 are the character codes of '1' and 'Q'. The CTRL+F25 text
// names no key, so HOTKEY_DIRECT keeps ALT+1 and three registrations remain.
TEST_F(HotkeyRegistration, RegistersOnTheWindowAndReleasesEveryIdentifier) {
  const WindowHandle window = desktop_.CreateWindowWithDefaultProcedure();
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_OVERLAY, "CTRL+Q, ");
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_DIRECT, "ALT+1, ");
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_DIRECT, "CTRL+F25, ");
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_PIN, "F8, ");
  using R = sim::SimDesktop::Registration;
  EXPECT_EQ(desktop_.Registrations(),
            (std::vector<R>{R{window, HOTKEY_PIN, 0, 0x77}, R{window, HOTKEY_DIRECT, 1, 49},
                            R{window, HOTKEY_OVERLAY, 2, 81}}));

  // Releasing by window drops every registration made on it.
  ReleaseHotkeys(desktop_, window);
  EXPECT_TRUE(desktop_.Registrations().empty());
}

TEST_F(HotkeyRegistration, SaysWhetherItRegisteredAndWhyNot) {
  const WindowHandle window = desktop_.CreateWindowWithDefaultProcedure();
  // CTRL+Q is taken outside the program, so registering it is refused by the desktop even though
  // the text parses.
  desktop_.HoldHotkeyElsewhere(os::ModControl, 'Q');
  EXPECT_EQ(RegisterHotkeyText(desktop_, kNames, window, HOTKEY_OVERLAY, "CTRL+Q, "),
            HotkeyOutcome::Refused);
  EXPECT_EQ(RegisterHotkeyText(desktop_, kNames, window, HOTKEY_OVERLAY, "CTRL+F25, "),
            HotkeyOutcome::NamesNoKey);
  EXPECT_EQ(RegisterHotkeyText(desktop_, kNames, window, HOTKEY_DIRECT, "CTRL+W, "),
            HotkeyOutcome::Registered);
  using R = sim::SimDesktop::Registration;
  // Only CTRL+W (modifier 2, key 87, the code of 'W') is registered; the refused text and the one
  // naming no key leave nothing behind.
  EXPECT_EQ(desktop_.Registrations(), (std::vector<R>{R{window, HOTKEY_DIRECT, 2, 87}}));
}

}  // namespace
}  // namespace morrowlin
