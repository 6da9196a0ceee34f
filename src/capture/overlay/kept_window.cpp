// SPDX-License-Identifier: MIT
#include "capture/overlay/kept_window.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace morrowlin {

namespace {

PixelRect Span(const std::vector<MonitorInfo>& monitors) {
  // With no monitors the span is a default PixelRect.
  if (monitors.empty()) return PixelRect{};
  int left = monitors.front().bounds.x;
  int top = monitors.front().bounds.y;
  int right = left + monitors.front().bounds.w;
  int bottom = top + monitors.front().bounds.h;
  // The bounds start from the first monitor rather than from zero, so a layout entirely at
  // negative coordinates still yields its true corner.
  for (const MonitorInfo& m : monitors) {
    left = std::min(left, m.bounds.x);
    top = std::min(top, m.bounds.y);
    right = std::max(right, m.bounds.x + m.bounds.w);
    bottom = std::max(bottom, m.bounds.y + m.bounds.h);
  }
  return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

DisplayLayout::DisplayLayout(std::vector<MonitorInfo> monitors) : monitors_(std::move(monitors)) {
  // The system lists monitors in no particular order.
  std::sort(monitors_.begin(), monitors_.end(), [](const MonitorInfo& a, const MonitorInfo& b) {
    // The sort runs top to bottom, then left to right. The other fields break ties, so two
    // listings of the same monitors end up in the same order and compare equal.
    return std::tie(a.bounds.y, a.bounds.x, a.bounds.w, a.bounds.h, a.dpi, a.primary) <
           std::tie(b.bounds.y, b.bounds.x, b.bounds.w, b.bounds.h, b.dpi, b.primary);
  });
  virtual_ = Span(monitors_);
}

DisplayLayout DisplayLayout::Of(Screen& screen) {
  DisplayLayout layout(screen.Monitors());
  // The system's own span counts too: it is what the overlay covers.
  layout.virtual_ = screen.VirtualScreen();
  return layout;
}

KeptWindowStep KeptOverlayWindow::Prepare(const DisplayLayout& layout) {
  // Only a window that is absent is made here; it then waits idle.
  if (state_ != KeptWindowState::Absent) return KeptWindowStep::Nothing;
  layout_ = layout;
  stale_ = false;
  state_ = KeptWindowState::Idle;
  return KeptWindowStep::Make;
}

KeptWindowStep KeptOverlayWindow::Open(const DisplayLayout& layout) {
  const KeptWindowState was = state_;
  if (was == KeptWindowState::Shown) return KeptWindowStep::Nothing;
  // The layout is compared before it is overwritten. An idle window with an unchanged layout is
  // reused, and an idle window with a changed layout, or one that needs remaking, is remade.
  const bool sameLayout = layout_ == layout;
  layout_ = layout;
  stale_ = false;
  state_ = KeptWindowState::Shown;
  if (was == KeptWindowState::Absent) return KeptWindowStep::Make;
  if (was == KeptWindowState::Idle && sameLayout) return KeptWindowStep::Reuse;
  return KeptWindowStep::Remake;
}

KeptWindowStep KeptOverlayWindow::Close() {
  if (state_ != KeptWindowState::Shown) return KeptWindowStep::Nothing;
  // The layout changed while the window was shown, so it is withdrawn now and remade at the next
  // Open.
  if (stale_) {
    stale_ = false;
    state_ = KeptWindowState::NeedsRemake;
    return KeptWindowStep::Withdraw;
  }
  state_ = KeptWindowState::Idle;
  return KeptWindowStep::Park;
}

KeptWindowStep KeptOverlayWindow::LayoutChanged() {
  switch (state_) {
    case KeptWindowState::Shown:
      // A shown window is left alone; the change is only noted and acted on at Close.
      stale_ = true;
      return KeptWindowStep::Nothing;
    case KeptWindowState::Idle:
      // An idle window is withdrawn at once.
      state_ = KeptWindowState::NeedsRemake;
      return KeptWindowStep::Withdraw;
    case KeptWindowState::Absent:
    case KeptWindowState::NeedsRemake:
      break;
  }
  return KeptWindowStep::Nothing;
}

void KeptOverlayWindow::Lost() {
  // From any state, the next Prepare or Open makes a new window.
  state_ = KeptWindowState::Absent;
  stale_ = false;
}

KeptWindowPresence KeptOverlayWindow::PresenceIn(KeptWindowState state) {
  KeptWindowPresence presence;
  // Only a shown window sets any flag; every other state keeps the presence's defaults.
  switch (state) {
    case KeptWindowState::Shown:
      presence.onScreen = true;
      presence.topmost = true;
      presence.takesFocus = true;
      presence.holdsPicture = true;
      break;
    case KeptWindowState::Idle:
    case KeptWindowState::Absent:
    case KeptWindowState::NeedsRemake:
      break;
  }
  return presence;
}

PixelRect KeptOverlayWindow::ParkingPlace() const {
  const PixelRect& screen = layout_.VirtualScreen();
  // An empty rectangle just past the right edge of the virtual screen, at its top: the screen
  // {-1920, 0, 3840, 1080} gives {1920, 0, 0, 0}.
  return PixelRect{screen.x + screen.w, screen.y, 0, 0};
}

}  // namespace morrowlin
