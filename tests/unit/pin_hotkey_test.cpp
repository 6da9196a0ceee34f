// SPDX-License-Identifier: MIT
// The third hotkey and the copy switch, as config.ini gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "settings/hotkeys.h"
#include "settings/pin_hotkey.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using R = sim::SimDesktop::Registration;

// Each test gets a sim desktop with a main window for the hotkeys and the fixture's config path.
// Load writes one config text and applies it, so every case must release its hotkeys before the
// next case runs.
class PinHotkey : public testing::SimDesktopTest {
 protected:
  PinHotkey() {
    state_.Windows.MainWindow = desktop_.CreateWindowWithDefaultProcedure();
    state_.Folders.ConfigFile = ConfigFile();
  }
  std::optional<HotkeyProblem> Load(const std::string& config) {
    WriteConfig(config);
    // The first two keys are free in every case: a problem is the third's.
    const std::vector<HotkeyProblem> problems = ApplySettings(state_, desktop_);
    if (problems.empty()) return std::nullopt;
    return problems.back();
  }
  ProgramState state_;
};

TEST_F(PinHotkey, NoThirdKeyIsTakenUnlessConfigIniNamesOne) {
  // An empty file, an empty key3 and a key3 whose part before the comma is blank all name no key.
  // Text after a comma is never read as a key.
  for (const char* config : {"", "[system]\nkey3=\n", "[system]\nkey3= , x\n"}) {
    EXPECT_EQ(Load(config), std::nullopt) << config;
    EXPECT_EQ(state_.Hotkeys.PinText, "") << config;
    // Only the two default keys are held, in this order, so no HOTKEY_PIN registration exists and
    // the pin text stays empty.
    EXPECT_EQ(desktop_.Registrations(),
              (std::vector<R>{R{state_.Windows.MainWindow, HOTKEY_OVERLAY, 2, 'Q'},
                              R{state_.Windows.MainWindow, HOTKEY_DIRECT, 2, 'W'}}))
        << config;
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  }
}

TEST_F(PinHotkey, ANamedThirdKeyIsRegisteredOrSaysWhyNot) {
  const struct {
    const char* config;
    bool holdCtrlF1;
    std::optional<HotkeyProblem> problem;
  } cases[] = {
      {"[system]\nkey3=CTRL+F1\n", false, std::nullopt},
      {"[system]\nkey3= ctrl+f1 , note\n", false, std::nullopt},
      {"[system]\nkey3=CTRL+\n", false, HotkeyProblem{"CTRL+", HotkeyOutcome::NamesNoKey}},
      {"[system]\nkey3=ctrl+w\n", false, HotkeyProblem{"ctrl+w", HotkeyOutcome::SameAsOther}},
      {"[system]\nkey1=F2\nkey3=F2\n", false, HotkeyProblem{"F2", HotkeyOutcome::SameAsOther}},
      // Last: the sim never gives back a combination held elsewhere.
      {"[system]\nkey3=CTRL+F1\n", true, HotkeyProblem{"CTRL+F1", HotkeyOutcome::Refused}},
  };
  // The pin key is refused when it clashes with another key. ctrl+w clashes with the direct key's
  // default W despite its lower case, and F2 clashes once key1 names it.
  for (const auto& c : cases) {
    // The held combination stays held for the rest of the loop, which is why the Refused case
    // comes last.
    if (c.holdCtrlF1) desktop_.HoldHotkeyElsewhere(os::ModControl, 0x70);
    EXPECT_EQ(Load(c.config), c.problem) << c.config;
    const std::vector<R> held = desktop_.Registrations();
    const bool registered =
        std::any_of(held.begin(), held.end(), [](const R& r) { return r.id == HOTKEY_PIN; });
    // The pin key is registered exactly when Load reports no problem.
    EXPECT_EQ(registered, !c.problem) << c.config;
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
    // Release must drop every key, the pin key too, or the next case would find stale
    // registrations.
    EXPECT_TRUE(desktop_.Registrations().empty()) << c.config;
  }
}

// Only the value 1 turns copying on, with spaces around key and value trimmed. A missing key, 0,
// or any other word such as yes leaves it off.
TEST_F(PinHotkey, OnlyCopyOneCopiesADirectCapture) {
  const struct {
    const char* config;
    bool copy;
  } cases[] = {
      {"", false},
      {"[system]\ncopy=0\n", false},
      {"[system]\ncopy=1\n", true},
      {"[system]\ncopy = 1 \n", true},
      {"[system]\ncopy=yes\n", false},
  };
  for (const auto& c : cases) {
    // Load's problem is ignored here; only the copy switch is checked.
    Load(c.config);
    EXPECT_EQ(state_.DirectCapture.CopyToClipboard, c.copy) << c.config;
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  }
}

}  // namespace
}  // namespace morrowlin
