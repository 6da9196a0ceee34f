// SPDX-License-Identifier: MIT
#include "shell/open_capture_folder.h"

#include "shell/notices.h"

namespace morrowlin {

void OpenCaptureFolder(const ProgramState& state, Roles<Files, Dialogs, Tray, Diagnostics> roles) {
  Files& files = roles;
  // A folder text that cannot be used names no folder, even where the
  // system would find one for it.
  if (!state.CaptureDirProblem.empty()) {
    ShowNotice(state, roles, BalloonIcon::Warning, kFolderTextRefusedTitle,
               state.CaptureDirProblem);
    return;
  }
  // Only a folder: the shell would run a program of that name.
  if (!files.IsFolder(state.CaptureDir)) {
    if (files.PathExists(state.CaptureDir)) {
      ShowNotice(state, roles, BalloonIcon::Warning, kFolderTakenByFileTitle, state.CaptureDir);
      return;
    }
    ShowNotice(state, roles, BalloonIcon::Warning, kFolderMissingTitle, state.CaptureDir);
    return;
  }
  if (!roles.Get<Dialogs>().OpenFolder(state.CaptureDir)) {
    ShowNotice(state, roles, BalloonIcon::Warning, kFolderNotOpenedTitle, state.CaptureDir);
  }
}

}  // namespace morrowlin
