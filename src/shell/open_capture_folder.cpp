// SPDX-License-Identifier: MIT
#include "shell/open_capture_folder.h"

#include "shell/notices.h"

namespace morrowlin {

void OpenCaptureFolder(const ProgramState& state, Files& files, Dialogs& dialogs, Tray& tray,
                       Diagnostics& diagnostics) {
  // A folder text that cannot be used names no folder, even where the
  // system would find one for it.
  if (!state.CaptureDirProblem.empty()) {
    ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kFolderTextRefusedTitle,
               state.CaptureDirProblem);
    return;
  }
  // Only a folder: the shell would run a program of that name.
  if (!files.IsFolder(state.CaptureDir)) {
    if (files.PathExists(state.CaptureDir)) {
      ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kFolderTakenByFileTitle,
                 state.CaptureDir);
      return;
    }
    ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kFolderMissingTitle,
               state.CaptureDir);
    return;
  }
  if (!dialogs.OpenFolder(state.CaptureDir)) {
    ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kFolderNotOpenedTitle,
               state.CaptureDir);
  }
}

}  // namespace morrowlin
