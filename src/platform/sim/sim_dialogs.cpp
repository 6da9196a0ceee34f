// SPDX-License-Identifier: MIT
#include "platform/sim/sim_dialogs.h"

#include <filesystem>

#include "platform/sim/sim_files.h"

namespace morrowlin::sim {

// The box is recorded before the scripted modal events run, so anything those events check can
// already see it. The answer is the next scripted one, or os::IdCancel once the script has none
// left.
int SimDialogs::ShowMessageBox(WindowHandle owner, const std::string& text,
                               const std::string& title, std::uint32_t type) {
  messageBoxes_.push_back({owner, text, title, type, std::nullopt});
  RunModalEvents();
  return TakeNext(messageBoxAnswers_, os::IdCancel);
}

int SimDialogs::ShowMessageBoxOver(WindowHandle owner, const std::string& text,
                                   const std::string& title, std::uint32_t type,
                                   const PixelRect& over) {
  messageBoxes_.push_back({owner, text, title, type, over});
  RunModalEvents();
  return TakeNext(messageBoxAnswers_, os::IdCancel);
}

// Each filter is kept for the test to inspect. A default SaveDialogAnswer is returned once the
// scripted answers run out.
SaveDialogAnswer SimDialogs::ShowSaveDialog(WindowHandle, const std::string& filter) {
  saveDialogFilters_.push_back(filter);
  RunModalEvents();
  return TakeNext(saveDialogAnswers_, SaveDialogAnswer{});
}

// The error_code overload keeps a filesystem failure from throwing; any error counts as "not a
// folder", and then nothing is recorded.
bool SimDialogs::OpenFolder(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(SimFiles::HostPath(folder), error)) return false;
  openedFolders_.push_back(folder);
  return true;
}

}  // namespace morrowlin::sim
