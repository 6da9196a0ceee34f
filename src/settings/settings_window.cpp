#include "settings/settings_window.h"

#include "settings/settings_file.h"

namespace morrowlin {

namespace {

constexpr int kShiftBits[3] = {1, 2, 4};  // in the order of the modifier names

bool AppendsKey(int keyCode) { return keyCode > 18 && keyCode < 112; }

}  // namespace

std::string ComposeHotkeyText(const std::string& current, int keyCode, int shift,
                              const std::array<std::string, 3>& modifierNames) {
  std::string text = current;
  if ((shift & 7) != 0) {
    text.clear();
    for (std::size_t i = 0; i < modifierNames.size(); ++i) {
      if (shift & kShiftBits[i]) text += (text.empty() ? "" : "+") + modifierNames[i];
    }
  }
  if (AppendsKey(keyCode)) {
    text += '+';
    text += static_cast<char>(keyCode);
  }
  return text;
}

bool KeyComposesHotkeyText(int keyCode, int shift) { return (shift & 7) != 0 || AppendsKey(keyCode); }

SettingsWindow::SettingsWindow(const ProgramState& state, Desktop& desktop, SettingsView& view)
    : state_(state), desktop_(desktop), view_(view) {}

void SettingsWindow::Load() {
  view_.SetText(SettingsBox::Key1,
                ReadIni(desktop_, kSection, ConfigKeys::OverlayHotkey, kDefaultOverlayHotkey, state_.ConfigFile));
  view_.SetText(SettingsBox::Key2,
                ReadIni(desktop_, kSection, ConfigKeys::DirectHotkey, kDefaultDirectHotkey, state_.ConfigFile));
  view_.SetText(SettingsBox::Path,
                ReadIni(desktop_, kSection, ConfigKeys::CaptureFolder, DefaultCaptureDir(desktop_), state_.ConfigFile));
}

bool SettingsWindow::KeyDown(SettingsBox box, int keyCode, int shift) {
  if (box == SettingsBox::Path || !KeyComposesHotkeyText(keyCode, shift)) return false;
  view_.SetText(box, ComposeHotkeyText(view_.Text(box), keyCode, shift, state_.ModifierNames));
  return true;
}

void SettingsWindow::Save() {
  desktop_.WritePrivateProfileStringA(kSection, ConfigKeys::OverlayHotkey, view_.Text(SettingsBox::Key1),
                                      state_.ConfigFile);
  desktop_.WritePrivateProfileStringA(kSection, ConfigKeys::DirectHotkey, view_.Text(SettingsBox::Key2),
                                      state_.ConfigFile);
  desktop_.WritePrivateProfileStringA(kSection, ConfigKeys::CaptureFolder, view_.Text(SettingsBox::Path),
                                      state_.ConfigFile);
  WriteSelection(state_, desktop_);
}

}  // namespace morrowlin
