// SPDX-License-Identifier: MIT
// What the user does while a modal box, dialog or menu of the simulated
// desktop is open: the events its message loop dispatches meanwhile, and
// the scripted answers it takes one at a time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace morrowlin::sim {

class ModalScript {
 public:
  ModalScript() = default;
  // Shared by the roles that open modal windows; the desktop owns the one copy.
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Runs while a message box, the save dialog or a menu is open, as the
  // events dispatched by their message loops.
  void WhileModal(std::function<void()> events) { whileModal_ = std::move(events); }

 protected:
  void RunModalEvents() {
    if (whileModal_) whileModal_();
  }

  // The next of the user's scripted answers, or `fallback` when none is left.
  template <typename T>
  static T TakeNext(std::vector<T>& answers, T fallback) {
    if (answers.empty()) return fallback;
    T next = std::move(answers.front());
    answers.erase(answers.begin());
    return next;
  }

 private:
  std::function<void()> whileModal_;
};

}  // namespace morrowlin::sim
