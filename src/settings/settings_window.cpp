#include "settings/settings_window.h"

#include "core/input_state.h"
#include "core/picture_format.h"

#include "settings/capture_folder.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"

namespace morrowlin {

namespace {

constexpr int kShiftBits[3] = {kShiftHeld, kCtrlHeld, kAltHeld};  // in the order of the names

std::optional<std::string> KeyToken(int keyCode, Keyboard& keyboard) {
  if (keyCode < 0) return std::nullopt;
  return HotkeyKeyToken(static_cast<std::uint32_t>(keyCode), keyboard);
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

SettingsWindow::SettingsWindow(ProgramState& state, Desktop& desktop, SettingsView& view)
    : state_(state), desktop_(desktop), view_(view) {}

void SettingsWindow::Load(const Settings& settings) {
  view_.SetText(SettingsBox::Key1, settings.overlayHotkey);
  view_.SetText(SettingsBox::Key2, settings.directHotkey);
  view_.SetText(SettingsBox::Path, settings.captureFolder);
  view_.SetText(SettingsBox::Format, ConfigValueOf(settings.captureFormat));
  view_.SetNotifyChecked(settings.notify);
}

bool SettingsWindow::KeyDown(SettingsBox box, int keyCode, int shift) {
  if (box == SettingsBox::Path || box == SettingsBox::Format ||
      !KeyComposesHotkeyText(keyCode, shift, desktop_)) {
    return false;
  }
  view_.SetText(box,
                ComposeHotkeyText(view_.Text(box), keyCode, shift, state_.ModifierNames, desktop_));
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
  if (auto problem = CaptureFolderTextProblem(desktop_, chosen.captureFolder)) {
    return {std::nullopt, std::move(*problem)};
  }
  return {std::move(chosen), {}};
}

}  // namespace morrowlin
