// SPDX-License-Identifier: MIT
#include "shell/open_capture_folder.h"

#include "shell/notices.h"

namespace morrowlin {

void OpenCaptureFolder(const ProgramState& state, Roles<Files, Dialogs, Tray, Diagnostics> roles) {
  Files& files = roles;
  // A folder text that cannot be used names no folder, even where the
  // system would find one for it.
  if (!state.Folders.CaptureDirProblem.empty()) {
    ShowNotice(state.Tray, roles, BalloonIcon::Warning, kFolderTextRefusedTitle,
               state.Folders.CaptureDirProblem);
    return;
  }
  // Only a folder: the shell would run a program of that name.
  if (!files.IsFolder(state.Folders.CaptureDir)) {
    if (files.PathExists(state.Folders.CaptureDir)) {
      ShowNotice(state.Tray, roles, BalloonIcon::Warning, kFolderTakenByFileTitle,
                 state.Folders.CaptureDir);
      return;
    }
    ShowNotice(state.Tray, roles, BalloonIcon::Warning, kFolderMissingTitle,
               state.Folders.CaptureDir);
    return;
  }
  if (!roles.Get<Dialogs>().OpenFolder(state.Folders.CaptureDir)) {
    ShowNotice(state.Tray, roles, BalloonIcon::Warning, kFolderNotOpenedTitle,
               state.Folders.CaptureDir);
  }
}

}  // namespace morrowlin
