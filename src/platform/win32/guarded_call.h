// SPDX-License-Identifier: MIT
// The one way a window procedure or hook entry of the program runs its
// handler. An exception must never unwind through the system's message
// dispatch: it would cross the system's own frames and skip their clean-up.
// What escapes a handler is logged, and the message gets the answer that is
// safe for it.
#pragma once

#include <windows.h>

#include <exception>

#include "platform/diagnostics.h"

namespace morrowlin::win32 {

// Logs what escaped the handler of `message` in `where`: to `log` when there
// is one, to the debug output otherwise. Never throws.
void LogEscapedFailure(Diagnostics* log, const char* where, UINT message,
                       const char* what) noexcept;

// What a message whose handler failed is answered: a window that fails while
// it is being made is not made; every other message is left to the system.
LRESULT SafeAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

template <typename Handler>
LRESULT GuardedCall(Diagnostics* log, const char* where, HWND window, UINT message, WPARAM wParam,
                    LPARAM lParam, Handler&& handler) noexcept {
  try {
    return handler();
  } catch (const std::exception& error) {
    LogEscapedFailure(log, where, message, error.what());
  } catch (...) {
    LogEscapedFailure(log, where, message, "an unknown exception");
  }
  return SafeAnswer(window, message, wParam, lParam);
}

}  // namespace morrowlin::win32
