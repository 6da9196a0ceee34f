// SPDX-License-Identifier: MIT
// The windows under the overlay listed on a second thread while the screen
// is copied, so that the first frame can show the window under the pointer
// without waiting for the list.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/window_records.h"
#include "platform/windowing.h"

namespace morrowlin {

class WindowsListedAside {
 public:
  // Starts the listing; lists on the caller's thread when no thread can be
  // had. `windowing` must outlive this, and is asked nothing else by the
  // thread.
  explicit WindowsListedAside(Windowing& windowing);
  WindowsListedAside(const WindowsListedAside&) = delete;
  WindowsListedAside& operator=(const WindowsListedAside&) = delete;
  // Waits for the thread to end, which it does once the list is handed over.
  ~WindowsListedAside();

  // The list, waited for as soon as the thread has it (not until the thread
  // has ended: a thread takes milliseconds to end under Wine); throws what
  // the listing threw. Once only.
  std::vector<WindowRecord> Take();

 private:
  // Lists, keeps the list or what the listing threw, and says it is done.
  void List(Windowing& windowing) noexcept;

  std::mutex mutex_;
  std::condition_variable done_;
  bool listed_ = false;  // guarded by mutex_, as are the two below
  std::vector<WindowRecord> windows_;
  std::exception_ptr failure_;
  std::optional<std::thread> thread_;  // last: it starts once the rest is made
};

}  // namespace morrowlin
