// SPDX-License-Identifier: MIT
// Move-only owners of the GDI handles the capture code acquires through the
// screen role. Each releases its handle when it goes out of scope, so declaring
// them in order of acquisition releases in reverse order on every path.
#pragma once

#include <utility>

#include "platform/screen.h"

namespace morrowlin {

template <typename Release>
class GdiGuard {
 public:
  GdiGuard(Screen& desktop, GdiHandle handle, Release release)
      : desktop_(&desktop), handle_(handle), release_(std::move(release)) {}
  GdiGuard(const GdiGuard&) = delete;
  GdiGuard& operator=(const GdiGuard&) = delete;
  GdiGuard(GdiGuard&& other) noexcept
      : desktop_(other.desktop_),
        handle_(std::exchange(other.handle_, 0)),
        release_(std::move(other.release_)) {}
  GdiGuard& operator=(GdiGuard&&) = delete;
  ~GdiGuard() {
    if (handle_ != 0) release_(*desktop_, handle_);
  }

  GdiHandle get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }

 private:
  Screen* desktop_;
  GdiHandle handle_;
  Release release_;
};

// The screen's (or a window's) device context from GetDC.
inline auto AcquireWindowDC(Screen& desktop, WindowHandle window) {
  auto release = [window](Screen& d, GdiHandle dc) { d.ReleaseDC(window, dc); };
  return GdiGuard<decltype(release)>(desktop, desktop.GetDC(window), release);
}

// A memory device context from CreateCompatibleDC.
inline auto CreateMemoryDC(Screen& desktop, GdiHandle compatibleWith) {
  auto release = [](Screen& d, GdiHandle dc) { d.DeleteDC(dc); };
  return GdiGuard<decltype(release)>(desktop, desktop.CreateCompatibleDC(compatibleWith), release);
}

// An object selected into a device context; the previous object is selected
// back on release.
inline auto SelectIntoDC(Screen& desktop, GdiHandle dc, GdiHandle object) {
  auto release = [dc](Screen& d, GdiHandle previous) { d.SelectObject(dc, previous); };
  return GdiGuard<decltype(release)>(desktop, desktop.SelectObject(dc, object), release);
}

}  // namespace morrowlin
