// SPDX-License-Identifier: MIT
#include "capture/overlay/windows_listed_aside.h"

#include <system_error>
#include <utility>

namespace morrowlin {

WindowsListedAside::WindowsListedAside(Windowing& windowing) {
  try {
    // The thread touches mutex_ and the fields it guards, which are built before thread_ is. If
    // the thread cannot be started, the listing runs here, so Take never waits.
    thread_.emplace([this, &windowing] { List(windowing); });
  } catch (const std::system_error&) {
    List(windowing);
  }
}

WindowsListedAside::~WindowsListedAside() {
  // thread_ stays empty when the listing ran on the caller's thread, so there is nothing to join.
  if (thread_ && thread_->joinable()) thread_->join();
}

void WindowsListedAside::List(Windowing& windowing) noexcept {
  std::vector<WindowRecord> windows;
  std::exception_ptr failure;
  try {
    windows = windowing.ListWindows();
  } catch (...) {
    failure = std::current_exception();
  }
  // The list, the failure and listed_ are set under one lock, so a waiter woken by notify_all sees
  // all three together.
  const std::lock_guard<std::mutex> lock(mutex_);
  windows_ = std::move(windows);
  failure_ = failure;
  listed_ = true;
  done_.notify_all();
}

std::vector<WindowRecord> WindowsListedAside::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate also covers a listing that finished before Take was called, and any spurious
  // wakeup.
  done_.wait(lock, [this] { return listed_; });
  if (failure_) std::rethrow_exception(failure_);
  return std::move(windows_);
}

}  // namespace morrowlin
