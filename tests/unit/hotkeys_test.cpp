#include <gtest/gtest.h>

#include <optional>

#include "settings/hotkeys.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

const std::array<std::string, 3> kNames{"SHIFT", "CTRL", "ALT"};

TEST(ParseHotkeyText, FollowsTheTextRules) {
  const struct {
    std::string_view text;
    std::optional<HotkeyCombination> combination;
  } cases[] = {
      {"CTRL+Q", HotkeyCombination{2, 81}},
      {"SHIFT+CTRL+ALT+A", HotkeyCombination{7, 65}},
      {"ALT+1", HotkeyCombination{1, 49}},
      {"Q", HotkeyCombination{0, 81}},
      {"ctrl+Q", HotkeyCombination{0, 81}},        // names are case-sensitive
      {" CTRL+Q", HotkeyCombination{0, 81}},       // and not trimmed
      {"CTRL+Q+A", HotkeyCombination{2, 65}},      // Q in a modifier place adds nothing
      {"CTRL+Q, anything", HotkeyCombination{2, 81}},
      {"CTRL+Q,", HotkeyCombination{2, 81}},
      {"CTRL+CTRL+Q", HotkeyCombination{4, 81}},   // masks are added
      {"CTRL+Quit", HotkeyCombination{2, 81}},     // only the first character counts
      {"CTRL+`", HotkeyCombination{2, 96}},        // keypad 0 as the settings window writes it
      {"CTRL+F", std::nullopt},
      {"CTRL+F5", std::nullopt},
      {"F", std::nullopt},
      {"CTRL+", std::nullopt},
      {"", std::nullopt},
      {",CTRL+Q", std::nullopt},
      {"CTRL+\xE4\xB8\xAD", std::nullopt},        // a Chinese character is no key code
      {std::string_view("CTRL+\0Q", 7), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHotkeyText(c.text, kNames), c.combination) << c.text;
}

class HotkeyRegistration : public testing::SimDesktopTest {};

TEST_F(HotkeyRegistration, RegistersOnTheWindowAndReleasesBothIdentifiers) {
  const WindowHandle window = desktop_.CreateWindowWithDefaultProcedure();
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_OVERLAY, "CTRL+Q, ");
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_DIRECT, "ALT+1, ");
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_DIRECT, "CTRL+F5, ");
  using R = sim::SimDesktop::Registration;
  EXPECT_EQ(desktop_.Registrations(),
            (std::vector<R>{R{window, HOTKEY_DIRECT, 1, 49}, R{window, HOTKEY_OVERLAY, 2, 81}}));

  ReleaseHotkeys(desktop_, window);
  EXPECT_TRUE(desktop_.Registrations().empty());
}

TEST_F(HotkeyRegistration, ACombinationHeldElsewhereIsSilentlyAbsent) {
  const WindowHandle window = desktop_.CreateWindowWithDefaultProcedure();
  desktop_.HoldHotkeyElsewhere(os::ModControl, 'Q');
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_OVERLAY, "CTRL+Q, ");
  RegisterHotkeyText(desktop_, kNames, window, HOTKEY_DIRECT, "CTRL+W, ");
  using R = sim::SimDesktop::Registration;
  EXPECT_EQ(desktop_.Registrations(), (std::vector<R>{R{window, HOTKEY_DIRECT, 2, 87}}));
}

}  // namespace
}  // namespace morrowlin
