// SPDX-License-Identifier: MIT
// Simulated message boxes and save dialogs, answered from the test's script,
// and the files and folders handed to the shell to open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/sim/sim_modal.h"

namespace morrowlin::sim {

class SimDialogs : public virtual Dialogs, public virtual ModalScript {
 public:
  struct ShownMessageBox {
    WindowHandle owner;
    std::string text;
    std::string title;
    std::uint32_t type;
    // Where it was asked to stand; none when left to the owner.
    std::optional<PixelRect> over;
  };
  // The user's answers to the coming message boxes, in order; a box with no
  // answer left is closed (os::IdCancel).
  void AnswerMessageBoxes(std::vector<int> answers) { messageBoxAnswers_ = std::move(answers); }
  const std::vector<ShownMessageBox>& MessageBoxesShown() const { return messageBoxes_; }
  // The names the user picks in the coming save dialogs, with the first
  // file type; "" cancels.
  void AnswerSaveDialogs(const std::vector<std::string>& names) {
    saveDialogAnswers_.clear();
    for (const std::string& name : names) saveDialogAnswers_.push_back({name, 1});
  }
  // The names and file types the user picks in the coming save dialogs.
  void AnswerSaveDialogsWithType(std::vector<SaveDialogAnswer> answers) {
    saveDialogAnswers_ = std::move(answers);
  }
  const std::vector<std::string>& SaveDialogFilters() const { return saveDialogFilters_; }
  const std::vector<std::string>& OpenedFiles() const { return opened_; }
  // The folders handed to the file manager; a folder that does not exist
  // cannot be shown.
  const std::vector<std::string>& OpenedFolders() const { return openedFolders_; }

  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     std::uint32_t type) override;
  int ShowMessageBoxOver(WindowHandle owner, const std::string& text, const std::string& title,
                         std::uint32_t type, const PixelRect& over) override;
  SaveDialogAnswer ShowSaveDialog(WindowHandle owner, const std::string& filter) override;
  // The shell opens nothing more.
  void FailShellOpen(bool fail) { failShellOpen_ = fail; }
  SystemResult ShellExecuteOpen(const std::string& file) override {
    if (failShellOpen_) return SystemResult::Failed("error 1155 (no application is associated)");
    opened_.push_back(file);
    return {};
  }
  bool OpenFolder(const std::string& folder) override;

 private:
  std::vector<int> messageBoxAnswers_;
  std::vector<ShownMessageBox> messageBoxes_;
  std::vector<SaveDialogAnswer> saveDialogAnswers_;
  std::vector<std::string> saveDialogFilters_;
  std::vector<std::string> opened_;
  bool failShellOpen_ = false;
  std::vector<std::string> openedFolders_;
};

}  // namespace morrowlin::sim
