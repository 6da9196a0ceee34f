// SPDX-License-Identifier: MIT
// The settings window as the program runs it: its logic
// (settings/settings_window.h), with config.ini read and written for it and
// what the user is told when a save cannot be done.
#pragma once

#include "core/program_state.h"
#include "platform/dialogs.h"
#include "platform/roles.h"
#include "platform/startup_entry.h"
#include "settings/settings_window.h"

namespace morrowlin {

// The settings window's roles, and the dialogs for what the user is told.
using SettingsPresenterRoles = Roles<Windowing, Keyboard, Files, Dialogs, Diagnostics>;

class SettingsPresenter {
 public:
  // `startup` is the registry's Run value behind 开机时启动.
  SettingsPresenter(ProgramState& state, SettingsPresenterRoles roles, SettingsView& view,
                    StartupEntry& startup);

  // Fills the boxes from config.ini, and 开机时启动 from whether the Run
  // value names this program where it runs now.
  void Load();
  bool KeyDown(SettingsBox box, int keyCode, int shift) {
    return window_.KeyDown(box, keyCode, shift);
  }
  bool KeyUp(SettingsBox box, int keyCode, int shift) { return window_.KeyUp(box, keyCode, shift); }
  // Writes all eleven keys: the three hotkeys, the folder, the format, the
  // notice and copy switches and the selection, then makes the Run value
  // what 开机时启动 says; true when every one was written. A Run value the
  // registry refuses is told, the other settings stay saved. A folder text
  // that config.ini cannot hold is refused with a message over the window,
  // and then nothing is written; a write that fails is told the same way.
  // Either way the boxes keep what was typed.
  bool Save();
  void HotkeyBoxFocus(bool focused) { window_.HotkeyBoxFocus(focused); }
  void NamePatternChanged() { window_.NamePatternChanged(); }

 private:
  ProgramState& state_;
  SettingsPresenterRoles roles_;
  SettingsView& view_;
  StartupEntry& startup_;
  SettingsWindow window_;
};

}  // namespace morrowlin
