// SPDX-License-Identifier: MIT
// The optional hotkeys (key3 to key5) and the copy switch, as config.ini
// gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "settings/hotkeys.h"
#include "settings/optional_hotkeys.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using R = sim::SimDesktop::Registration;

class PinHotkey : public testing::SimDesktopTest {
 protected:
  // Hotkeys are registered to this window, and ApplySettings reads the fixture's config file.
  PinHotkey() {
    state_.Windows.MainWindow = desktop_.CreateWindowWithDefaultProcedure();
    state_.Folders.ConfigFile = ConfigFile();
  }
  // Returns only the last problem, or nullopt when every key registered.
  std::optional<HotkeyProblem> Load(const std::string& config) {
    WriteConfig(config);
    // The first two keys are free in every case: a problem is the third's.
    const std::vector<HotkeyProblem> problems = ApplySettings(state_, desktop_);
    if (problems.empty()) return std::nullopt;
    return problems.back();
  }
  ProgramState state_;
};

// A blank key3, or one blank before its comma, registers nothing extra: only Control+Q for the
// overlay and Control+W for direct capture (modifier 2).
TEST_F(PinHotkey, NoThirdKeyIsTakenUnlessConfigIniNamesOne) {
  for (const char* config : {"", "[system]\nkey3=\n", "[system]\nkey3= , x\n"}) {
    EXPECT_EQ(Load(config), std::nullopt) << config;
    EXPECT_EQ(state_.Hotkeys.PinText, "") << config;
    EXPECT_EQ(desktop_.Registrations(),
              (std::vector<R>{R{state_.Windows.MainWindow, HOTKEY_OVERLAY, 2, 'Q'},
                              R{state_.Windows.MainWindow, HOTKEY_DIRECT, 2, 'W'}}))
        << config;
    // Registrations stay on the fixture desktop, so each row lets them go before the next.
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  }
}

// A key3 that names no key, or that repeats key1 or key2 ignoring case, is reported with its text
// as written. Registration succeeds exactly when no problem is returned.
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
  for (const auto& c : cases) {
    // 0x70 is the virtual key of F1, matching CTRL+F1 in the config.
    if (c.holdCtrlF1) desktop_.HoldHotkeyElsewhere(os::ModControl, 0x70);
    EXPECT_EQ(Load(c.config), c.problem) << c.config;
    const std::vector<R> held = desktop_.Registrations();
    const bool registered =
        std::any_of(held.begin(), held.end(), [](const R& r) { return r.id == HOTKEY_PIN; });
    EXPECT_EQ(registered, !c.problem) << c.config;
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
    EXPECT_TRUE(desktop_.Registrations().empty()) << c.config;
  }
}

// Only ids from HOTKEY_PIN upward are kept, sorted by id, so the two fixed keys are ignored. When
// two keys clash, the earlier one keeps the combination: key4 F9 registers and key5 F9 is the
// problem. key5 ctrl+q clashes with key1's default, and problems come in key order.
TEST_F(PinHotkey, TheActiveWindowAndFullScreenKeysAreRegisteredWithTheOthers) {
  using Id = std::pair<int, HotkeyCombination>;
  const auto held = [&] {
    std::vector<Id> ids;
    for (const R& r : desktop_.Registrations()) {
      if (r.id >= HOTKEY_PIN) ids.push_back({r.id, {r.modifiers, r.virtualKey}});
    }
    std::sort(ids.begin(), ids.end(), [](const Id& a, const Id& b) { return a.first < b.first; });
    return ids;
  };
  // None unless named: the defaults take no key.
  EXPECT_TRUE(ApplySettings(state_, desktop_).empty());
  EXPECT_TRUE(held().empty());
  ReleaseHotkeys(desktop_, state_.Windows.MainWindow);

  const struct {
    const char* config;
    std::vector<Id> registered;
    std::vector<HotkeyProblem> problems;
  } cases[] = {
      {"[system]\nkey4=ALT+F1\nkey5= printscreen , all\n",
       {{HOTKEY_ACTIVE_WINDOW, {os::ModAlt, 0x70}}, {HOTKEY_FULL_SCREEN, {0, 0x2C}}},
       {}},
      {"[system]\nkey3=F8\nkey4=F8\nkey5=ctrl+q\n",
       {{HOTKEY_PIN, {0, 0x77}}},
       {{"F8", HotkeyOutcome::SameAsOther}, {"ctrl+q", HotkeyOutcome::SameAsOther}}},
      {"[system]\nkey4=F9\nkey5=F9\n",
       {{HOTKEY_ACTIVE_WINDOW, {0, 0x78}}},
       {{"F9", HotkeyOutcome::SameAsOther}}},
      {"[system]\nkey4=F\nkey5=SHIFT+\n",
       {},
       {{"F", HotkeyOutcome::NamesNoKey}, {"SHIFT+", HotkeyOutcome::NamesNoKey}}},
  };
  for (const auto& c : cases) {
    WriteConfig(c.config);
    EXPECT_EQ(ApplySettings(state_, desktop_), c.problems) << c.config;
    EXPECT_EQ(held(), c.registered) << c.config;
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
    EXPECT_TRUE(desktop_.Registrations().empty()) << "every key is let go: " << c.config;
  }
}

// Only a trimmed value of exactly 1 turns copying on; "yes" and anything else leave it off.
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
    // The hotkey result is ignored here; only the copy switch is checked.
    Load(c.config);
    EXPECT_EQ(state_.DirectCapture.CopyToClipboard, c.copy) << c.config;
    ReleaseHotkeys(desktop_, state_.Windows.MainWindow);
  }
}

}  // namespace
}  // namespace morrowlin
