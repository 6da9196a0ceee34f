// SPDX-License-Identifier: MIT
#include "platform/win32/message_box_placement.h"

#include <cwchar>
#include <iterator>

#include "core/geometry.h"

namespace morrowlin::win32 {

namespace {

// The placement waiting for this thread's next box. A box opened from
// inside another's modal loop finds none: the first is placed, and the hook
// gone, as soon as the first is activated.
thread_local MessageBoxPlacement* waiting = nullptr;

// A message box is a dialog of the system's own class.
bool IsMessageBox(HWND window) {
  wchar_t name[16] = {};
  return GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 &&
         std::wcscmp(name, L"#32770") == 0;
}

}  // namespace

MessageBoxPlacement::MessageBoxPlacement(const PixelRect& over) : over_(over) {
  // Only this thread's windows: the box is made on it.
  hook_ =
      SetWindowsHookExW(WH_CBT, &MessageBoxPlacement::OnActivation, nullptr, GetCurrentThreadId());
  if (hook_) waiting = this;
}

MessageBoxPlacement::~MessageBoxPlacement() { Unhook(); }

void MessageBoxPlacement::Unhook() {
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  if (waiting == this) waiting = nullptr;
}

LRESULT CALLBACK MessageBoxPlacement::OnActivation(int code, WPARAM wParam, LPARAM lParam) {
  MessageBoxPlacement* const placement = waiting;
  const HHOOK hook = placement ? placement->hook_ : nullptr;
  // The box is activated once made and laid out, and before it is shown.
  if (code == HCBT_ACTIVATE && placement && IsMessageBox(reinterpret_cast<HWND>(wParam))) {
    placement->Place(reinterpret_cast<HWND>(wParam));
    placement->Unhook();
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

void MessageBoxPlacement::Place(HWND box) {
  RECT frame{};
  if (!GetWindowRect(box, &frame)) return;
  const RECT over{over_.x, over_.y, over_.x + over_.w, over_.y + over_.h};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const PixelRect placed =
      CentredOver(PixelSize{frame.right - frame.left, frame.bottom - frame.top}, over_,
                  PixelRect{work.left, work.top, work.right - work.left, work.bottom - work.top});
  SetWindowPos(box, nullptr, placed.x, placed.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace morrowlin::win32
