#include "settings/settings_window.h"

#include "core/input_state.h"
#include "core/picture_format.h"

#include "settings/capture_folder.h"
#include "settings/hotkeys.h"
#include "settings/settings_file.h"
#include "shell/notices.h"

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

void SettingsWindow::Load() {
  view_.SetText(SettingsBox::Key1, ReadIni(desktop_, kSection, ConfigKeys::OverlayHotkey,
                                           kDefaultOverlayHotkey, state_.ConfigFile));
  view_.SetText(SettingsBox::Key2, ReadIni(desktop_, kSection, ConfigKeys::DirectHotkey,
                                           kDefaultDirectHotkey, state_.ConfigFile));
  view_.SetText(SettingsBox::Path, ReadIni(desktop_, kSection, ConfigKeys::CaptureFolder,
                                           DefaultCaptureDir(desktop_), state_.ConfigFile));
  view_.SetText(SettingsBox::Format,
                ConfigValueOf(FormatFromConfigValue(ReadIni(
                    desktop_, kSection, ConfigKeys::CaptureFormat, "", state_.ConfigFile))));
  view_.SetNotifyChecked(ReadIni(desktop_, kSection, ConfigKeys::Notify, "", state_.ConfigFile) !=
                         "0");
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

bool SettingsWindow::Save() {
  const std::string folder = view_.Text(SettingsBox::Path);
  if (const auto problem = CaptureFolderTextProblem(desktop_, folder)) {
    ShowMessage(desktop_, desktop_, view_.Window(), *problem, kSettingsCaption,
                os::MbOk | os::MbIconWarning);
    return false;
  }
  const struct {
    const char* key;
    std::string value;
  } texts[] = {{ConfigKeys::OverlayHotkey, view_.Text(SettingsBox::Key1)},
               {ConfigKeys::DirectHotkey, view_.Text(SettingsBox::Key2)},
               {ConfigKeys::CaptureFolder, folder},
               {ConfigKeys::CaptureFormat,
                ConfigValueOf(FormatFromConfigValue(view_.Text(SettingsBox::Format)))},
               {ConfigKeys::Notify, view_.NotifyChecked() ? "1" : "0"}};
  bool written = true;
  for (const auto& text : texts) {
    if (!desktop_.WritePrivateProfileStringA(kSection, text.key, text.value, state_.ConfigFile)) {
      desktop_.Log(std::string("settings: ") + text.key + " could not be written to " +
                   state_.ConfigFile);
      written = false;
    }
  }
  written = WriteSelection(state_, desktop_, desktop_) && written;
  // Closing the window now would look like success and lose what was typed.
  if (!written) {
    ShowMessage(desktop_, desktop_, view_.Window(), kSettingsNotSavedText, kSettingsCaption,
                os::MbOk | os::MbIconWarning);
  }
  return written;
}

}  // namespace morrowlin
