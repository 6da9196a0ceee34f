// SPDX-License-Identifier: MIT
#include "shell/settings_presenter.h"

#include "settings/settings_file.h"
#include "settings/start_with_windows.h"
#include "shell/notices.h"

namespace morrowlin {

// window_ is built on the same state, roles and view as this presenter, so the settings logic and
// the messages shown here work on one window.
SettingsPresenter::SettingsPresenter(ProgramState& state, SettingsPresenterRoles roles,
                                     SettingsView& view, StartupEntry& startup)
    : state_(state), roles_(roles), view_(view), startup_(startup), window_(state, roles, view) {}

// 开机时启动 is not one of config.ini's keys: its box is filled from the Run value itself, after the
// other boxes are loaded from the file.
void SettingsPresenter::Load() {
  window_.Load(LoadSettings(roles_, state_.Folders.ConfigFile));
  view_.SetChecked(SettingsCheck::StartWithWindows, StartsWithWindows(startup_));
}

bool SettingsPresenter::Save() {
  const SettingsChoice choice = window_.Save();
  if (!choice.chosen) {
    ShowMessage(roles_, view_.Window(), choice.refusal, kSettingsCaption,
                os::MbOk | os::MbIconWarning);
    return false;
  }
  bool written = SaveSettings(roles_, state_.Folders.ConfigFile, *choice.chosen);
  // WriteSelection stands left of && so it runs even when SaveSettings already failed; both writes
  // are tried, and either one failing makes written false.
  written = WriteSelection(state_, roles_) && written;
  // Closing the window now would look like success and lose what was typed.
  if (!written) {
    ShowMessage(roles_, view_.Window(), kSettingsNotSavedText, kSettingsCaption,
                os::MbOk | os::MbIconWarning);
  }
  // A failed write stops here, before the Run value is touched, so the registry is left as it was
  // while the user is asked to try again.
  if (!written) return false;
  const StartupChange startup =
      ApplyStartWithWindows(startup_, view_.Checked(SettingsCheck::StartWithWindows));
  // Only these two results are told; any other result counts as done. The other settings are saved
  // by now, so a false from here concerns only the Run value.
  if (startup == StartupChange::NotWritten || startup == StartupChange::NotRemoved) {
    roles_.Get<Diagnostics>().Log(startup == StartupChange::NotWritten
                                      ? "settings: the Run value could not be written"
                                      : "settings: the Run value could not be removed");
    ShowMessage(
        roles_, view_.Window(),
        startup == StartupChange::NotWritten ? kStartupNotWrittenText : kStartupNotRemovedText,
        kSettingsCaption, os::MbOk | os::MbIconWarning);
    // The box shows what the registry holds.
    view_.SetChecked(SettingsCheck::StartWithWindows, StartsWithWindows(startup_));
    return false;
  }
  return true;
}

}  // namespace morrowlin
