#include "shell/settings_presenter.h"

#include "settings/settings_file.h"
#include "shell/notices.h"

namespace morrowlin {

SettingsPresenter::SettingsPresenter(ProgramState& state, Desktop& desktop, SettingsView& view)
    : state_(state), desktop_(desktop), view_(view), window_(state, desktop, view) {}

void SettingsPresenter::Load() { window_.Load(LoadSettings(desktop_, state_.ConfigFile)); }

bool SettingsPresenter::Save() {
  const SettingsChoice choice = window_.Save();
  if (!choice.chosen) {
    ShowMessage(desktop_, desktop_, view_.Window(), choice.refusal, kSettingsCaption,
                os::MbOk | os::MbIconWarning);
    return false;
  }
  bool written = SaveSettings(desktop_, desktop_, state_.ConfigFile, *choice.chosen);
  written = WriteSelection(state_, desktop_, desktop_) && written;
  // Closing the window now would look like success and lose what was typed.
  if (!written) {
    ShowMessage(desktop_, desktop_, view_.Window(), kSettingsNotSavedText, kSettingsCaption,
                os::MbOk | os::MbIconWarning);
  }
  return written;
}

}  // namespace morrowlin
