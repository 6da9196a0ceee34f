// SPDX-License-Identifier: MIT
#include "settings/settings_window.h"

#include "core/input_state.h"
#include "core/name_pattern.h"
#include "core/number_rules.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "core/ui_texts.h"

#include "core/virtual_keys.h"
#include "settings/capture_folder.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"

namespace morrowlin {

namespace {

constexpr int kShiftBits[3] = {kShiftHeld, kCtrlHeld, kAltHeld};  // in the order of the names
// VK_F4: with Alt alone, the key that closes a window.
constexpr int kCloseWindowKey = 0x73;

std::optional<std::string> KeyToken(int keyCode, Keyboard& keyboard) {
  if (keyCode < 0) return std::nullopt;
  return HotkeyKeyToken(static_cast<std::uint32_t>(keyCode), keyboard);
}

// The box's number: digits alone, blanks around them allowed (no sign, no
// fraction, which config.ini would round), within the range kept.
std::optional<int> RecentCapturesFromText(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  const std::string digits = text.substr(first, last - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const auto value = ParseInt32(digits);
  if (!value || *value > kMaxRecentCaptures) return std::nullopt;
  return *value;
}

// The pattern as config.ini will give it back, which keeps no blanks around
// a value: the next name shown is the one the captures get.
std::string NamePatternIn(SettingsView& view) {
  return std::string(TrimBlanks(view.Text(SettingsBox::Name)));
}

// Why config.ini could not keep `pattern` for the captures: besides what
// makes no name, a character the system code page lacks, which config.ini
// would hold as "?".
std::optional<std::string> StoredPatternReason(Files& files, const std::string& pattern) {
  if (auto problem = NamePatternReason(pattern)) return problem;
  if (!files.SystemCodePageLength(pattern)) return std::string(kPatternNotInCodePage);
  return std::nullopt;
}

}  // namespace

std::string ComposeHotkeyText(const std::string& current, int keyCode, int shift,
                              const std::array<std::string, 3>& modifierNames, Keyboard& keyboard) {
  std::string text;
  HotkeyCombination pressed{0, static_cast<std::uint32_t>(keyCode)};
  for (std::size_t i = 0; i < modifierNames.size(); ++i) {
    if (shift & kShiftBits[i]) {
      text += modifierNames[i] + "+";
      pressed.modifiers |= kModifierMasks[i];
    }
  }
  if (const auto token = KeyToken(keyCode, keyboard)) {
    // Only a text that reads back as the very keys pressed is shown.
    if (ParseHotkeyText(text + *token, modifierNames, keyboard) == pressed) return text + *token;
  }
  return text.empty() ? current : text;
}

bool KeyComposesHotkeyText(int keyCode, int shift, Keyboard& keyboard) {
  return (shift & kAnyModifierHeld) != 0 || KeyToken(keyCode, keyboard).has_value();
}

SettingsWindow::SettingsWindow(ProgramState& state, SettingsRoles roles, SettingsView& view)
    : state_(state), roles_(roles), view_(view) {}

SettingsWindow::~SettingsWindow() {
  if (hotkeysSuspended_) ResumeHotkeys();
}

void SettingsWindow::Load(const Settings& settings) {
  overlayHotkeyText_ = settings.overlayHotkey;
  directHotkeyText_ = settings.directHotkey;
  recording_ = settings.recording;
  optionalHotkeyTexts_ = {{HOTKEY_PIN, settings.pinHotkey},
                          {HOTKEY_ACTIVE_WINDOW, settings.activeWindowHotkey},
                          {HOTKEY_FULL_SCREEN, settings.fullScreenHotkey}};
  view_.SetText(SettingsBox::Key1, settings.overlayHotkey);
  view_.SetText(SettingsBox::Key2, settings.directHotkey);
  // As the user wrote it: a relative text (the default's included) stays
  // relative when it is stored again, and the folder moves with the program.
  view_.SetText(SettingsBox::Path, settings.captureFolder.empty() ? kDefaultCaptureFolderText
                                                                  : settings.captureFolder);
  view_.SetText(SettingsBox::Format, ConfigValueOf(settings.captureFormat));
  view_.SetNotifyChecked(settings.notify);
  view_.SetText(SettingsBox::Key3, settings.pinHotkey);
  view_.SetChecked(SettingsCheck::CopyDirectCapture, settings.copyDirectCapture);
  view_.SetText(SettingsBox::Key4, settings.activeWindowHotkey);
  view_.SetText(SettingsBox::Key5, settings.fullScreenHotkey);
  view_.SetText(SettingsBox::Name, settings.namePattern);
  view_.SetText(SettingsBox::Recent, DecimalText(settings.recentCaptures));
  NamePatternChanged();
}

void SettingsWindow::NamePatternChanged() {
  const std::string pattern = NamePatternIn(view_);
  Files& files = roles_;
  if (const auto problem = StoredPatternReason(files, pattern)) {
    view_.SetText(SettingsBox::NameExample, *problem);
    return;
  }
  const PictureFormat format = FormatFromConfigValue(view_.Text(SettingsBox::Format));
  const std::string folder = CaptureDirFromText(files, view_.Text(SettingsBox::Path));
  const LocalTime now = files.Now();
  const auto active = roles_.Get<Windowing>().ActiveWindow();
  const NameValues values{now.year,
                          now.month,
                          now.day,
                          now.hour,
                          now.minute,
                          now.second,
                          active ? active->title : std::string()};
  const std::string name = NameFromPattern(pattern, values, [&](const std::string& candidate) {
    return files.PathExists(folder + "\\" + candidate + ExtensionOf(format));
  });
  view_.SetText(SettingsBox::NameExample, kNameExampleStart + name + ExtensionOf(format));
}

void SettingsWindow::HotkeyBoxFocus(bool focused) {
  if (focused == hotkeysSuspended_) return;
  if (focused) {
    ReleaseHotkeys(roles_, state_.Windows.MainWindow);
    hotkeysSuspended_ = true;
  } else {
    ResumeHotkeys();
  }
}

void SettingsWindow::ResumeHotkeys() {
  hotkeysSuspended_ = false;
  const struct {
    int id;
    const std::string& text;
  } hotkeys[] = {{HOTKEY_OVERLAY, overlayHotkeyText_}, {HOTKEY_DIRECT, directHotkeyText_}};
  for (const auto& hotkey : hotkeys) {
    // The ", " keeps a text without a comma whole, as at start-up.
    if (RegisterHotkeyText(roles_, state_.Hotkeys.ModifierNames, state_.Windows.MainWindow,
                           hotkey.id, hotkey.text + ", ") != HotkeyOutcome::Registered) {
      roles_.Get<Diagnostics>().Log("settings: the hotkey " + hotkey.text +
                                    " could not be registered again");
    }
  }
  for (const auto& [id, text] : optionalHotkeyTexts_) {
    if (HotkeyTextShown(text).empty()) continue;
    if (RegisterHotkeyText(roles_, state_.Hotkeys.ModifierNames, state_.Windows.MainWindow, id,
                           text) != HotkeyOutcome::Registered) {
      roles_.Get<Diagnostics>().Log("settings: the hotkey " + text +
                                    " could not be registered again");
    }
  }
}

bool SettingsWindow::KeyDown(SettingsBox box, int keyCode, int shift) {
  // Alt+F4 closes the window, from a hotkey box as from anywhere else.
  if (keyCode == kCloseWindowKey && (shift & kAnyModifierHeld) == kAltHeld) return false;
  if (box == SettingsBox::Path || box == SettingsBox::Format || box == SettingsBox::Name ||
      box == SettingsBox::NameExample || box == SettingsBox::Recent ||
      !KeyComposesHotkeyText(keyCode, shift, roles_)) {
    return false;
  }
  view_.SetText(box, ComposeHotkeyText(view_.Text(box), keyCode, shift,
                                       state_.Hotkeys.ModifierNames, roles_));
  return true;
}

bool SettingsWindow::KeyUp(SettingsBox box, int keyCode, int shift) {
  if (keyCode != static_cast<int>(kPrintScreenKey)) return false;
  return KeyDown(box, keyCode, shift);
}

SettingsChoice SettingsWindow::Save() {
  Settings chosen;
  chosen.overlayHotkey = view_.Text(SettingsBox::Key1);
  chosen.directHotkey = view_.Text(SettingsBox::Key2);
  chosen.captureFolder = view_.Text(SettingsBox::Path);
  chosen.captureFormat = FormatFromConfigValue(view_.Text(SettingsBox::Format));
  chosen.notify = view_.NotifyChecked();
  chosen.pinHotkey = view_.Text(SettingsBox::Key3);
  chosen.copyDirectCapture = view_.Checked(SettingsCheck::CopyDirectCapture);
  chosen.activeWindowHotkey = view_.Text(SettingsBox::Key4);
  chosen.fullScreenHotkey = view_.Text(SettingsBox::Key5);
  chosen.namePattern = NamePatternIn(view_);
  chosen.recording = recording_;
  if (auto problem = CaptureFolderTextProblem(roles_, chosen.captureFolder)) {
    return {std::nullopt, std::move(*problem)};
  }
  if (auto problem = StoredPatternReason(roles_, chosen.namePattern)) {
    return {std::nullopt, kSettingsNotSavedStart + *problem};
  }
  // Unlike config.ini, which brings a careless number into range, the box
  // refuses it: the user sees what was typed and why it is not kept.
  const auto recent = RecentCapturesFromText(view_.Text(SettingsBox::Recent));
  if (!recent) {
    return {std::nullopt, std::string(kSettingsNotSavedStart) + kRecentCountStart +
                              DecimalText(kMaxRecentCaptures) + kRecentCountEnd};
  }
  chosen.recentCaptures = *recent;
  return {std::move(chosen), {}};
}

}  // namespace morrowlin
