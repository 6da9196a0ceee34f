// The settings window as the program runs it: its logic
// (settings/settings_window.h), with config.ini read and written for it and
// what the user is told when a save cannot be done.
#pragma once

#include "core/program_state.h"
#include "platform/desktop.h"
#include "settings/settings_window.h"

namespace morrowlin {

class SettingsPresenter {
 public:
  SettingsPresenter(ProgramState& state, Desktop& desktop, SettingsView& view);

  // Fills the boxes from config.ini.
  void Load();
  bool KeyDown(SettingsBox box, int keyCode, int shift) {
    return window_.KeyDown(box, keyCode, shift);
  }
  bool KeyUp(SettingsBox box, int keyCode, int shift) { return window_.KeyUp(box, keyCode, shift); }
  // Writes all nine keys: both hotkeys, the folder, the format, the notice
  // switch and the selection; true when every one was written. A folder text
  // that config.ini cannot hold is refused with a message over the window,
  // and then nothing is written; a write that fails is told the same way.
  // Either way the boxes keep what was typed.
  bool Save();

 private:
  ProgramState& state_;
  Desktop& desktop_;
  SettingsView& view_;
  SettingsWindow window_;
};

}  // namespace morrowlin
