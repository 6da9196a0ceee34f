// SPDX-License-Identifier: MIT
// The settings window's logic: the hotkey boxes, composed by pressing
// the wanted combination, the capture folder, and the save, which returns
// the settings chosen; the shell (shell/settings_presenter.h) stores them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/program_state.h"
#include "platform/keyboard.h"
#include "settings/settings_file.h"

namespace morrowlin {

// Format holds a config.ini "format" value ("bmp" or "png"): the window
// offers those two to choose from.
// Name holds the name pattern; NameExample is the line under it that shows
// the next name (or why there is none). Recent holds how many files 最近截图
// keeps.
enum class SettingsBox { Key1, Key2, Path, Format, Key3, Key4, Key5, Name, NameExample, Recent };

// The check boxes besides the notice switch: the copy switch and 开机时启动.
enum class SettingsCheck { CopyDirectCapture, StartWithWindows };

// The window's text boxes, and the window itself as the owner of the
// messages it shows.
class SettingsView {
 public:
  virtual ~SettingsView() = default;
  virtual std::string Text(SettingsBox box) = 0;
  virtual void SetText(SettingsBox box, const std::string& text) = 0;
  // The check box that announces a direct capture that was written.
  virtual bool NotifyChecked() = 0;
  virtual void SetNotifyChecked(bool checked) = 0;
  virtual bool Checked(SettingsCheck box) = 0;
  virtual void SetChecked(SettingsCheck box, bool checked) = 0;
  virtual WindowHandle Window() = 0;
};

// A hotkey box's text after a key-down (shift bit 1 Shift, 2 Ctrl, 4 Alt).
// With a modifier held, the names of the modifiers held and a "+" replace
// it, then the key's token follows when the whole text registers exactly the
// combination pressed; a modifier alone, or a key no text can name, leaves
// "CTRL+" and the like, which registers nothing. With no modifier, a key
// whose token registers it alone replaces the text with that token; any
// other key leaves it as it is.
std::string ComposeHotkeyText(const std::string& current, int keyCode, int shift,
                              const std::array<std::string, 3>& modifierNames, Keyboard& keyboard);

// Whether a key-down is taken by a hotkey box: a modifier is held or the key
// has a token. Such a key is not also typed into the box: its text is
// exactly the composed one.
bool KeyComposesHotkeyText(int keyCode, int shift, Keyboard& keyboard);

// What the save button came to: the settings the boxes hold, or why they
// cannot be stored (the text to tell the user); the boxes keep what was
// typed either way.
struct SettingsChoice {
  std::optional<Settings> chosen;
  std::string refusal;
};

class SettingsWindow {
 public:
  SettingsWindow(ProgramState& state, SettingsRoles roles, SettingsView& view);
  SettingsWindow(const SettingsWindow&) = delete;
  SettingsWindow& operator=(const SettingsWindow&) = delete;
  // Gives back hotkeys a focused box still holds suspended.
  ~SettingsWindow();

  // Fills the boxes.
  void Load(const Settings& settings);
  // A key pressed in a hotkey box; true when it composed the text (the box
  // must then not handle the key itself).
  bool KeyDown(SettingsBox box, int keyCode, int shift);
  // A key released in a hotkey box; true when it composed the text. Only a
  // key whose press the system keeps to itself (PrintScreen) composes here.
  bool KeyUp(SettingsBox box, int keyCode, int shift);
  // The settings to store: the hotkeys, the folder, the format, the
  // switches, the name pattern and the number of recent captures; refused
  // when the folder text is one config.ini cannot hold, the pattern makes no
  // name or the number is no whole number from 0 to kMaxRecentCaptures.
  SettingsChoice Save();
  // A hotkey box took or lost the focus. While one has it, the program's
  // own hotkeys are let go, so that they too compose into the box (and
  // neither writes a capture nor opens the overlay); once none has it, the
  // hotkeys registered when the window opened are registered again.
  void HotkeyBoxFocus(bool focused);
  // The name pattern's box changed: the example under it follows, the name
  // the next capture would get or why the pattern cannot be used.
  void NamePatternChanged();

 private:
  void ResumeHotkeys();

  ProgramState& state_;
  SettingsRoles roles_;
  SettingsView& view_;
  // The hotkey texts of config.ini when the window was loaded: those the
  // program holds until the window closes.
  std::string overlayHotkeyText_;
  std::string directHotkeyText_;
  // Those of key3 to key5: given back too, each only when it names a key.
  std::vector<std::pair<int, std::string>> optionalHotkeyTexts_;
  // What the window has no box for, saved as it was loaded.
  RecordingSettings recording_;
  bool hotkeysSuspended_ = false;
};

}  // namespace morrowlin
