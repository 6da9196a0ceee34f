// SPDX-License-Identifier: MIT
#include "platform/sim/sim_windowing.h"

#include <utility>

namespace morrowlin::sim {

namespace {

// The procedure address of the hook entry.
constexpr ProcedureHandle kHookProcedure = 0x7000;

}  // namespace

// Handles start at 0x1000 and step by 0x10, and each window's default procedure handle is 0x9000
// plus the window handle. For example, the first window 0x1000 gets procedure 0xA000 and the
// second, 0x1010, gets 0xA010. The answer is stored by procedure, so Call can find it once the
// hook has been put in front.
WindowHandle SimWindowing::CreateWindowWithDefaultProcedure(MessageResult defaultResult) {
  const WindowHandle window = nextWindow_;
  nextWindow_ += 0x10;
  const ProcedureHandle procedure = 0x9000 + window;
  defaultProcedures_[procedure] = defaultResult;
  procedures_[window] = procedure;
  return window;
}

// 0 for a window never made or already destroyed.
ProcedureHandle SimWindowing::CurrentProcedure(WindowHandle window) const {
  const auto found = procedures_.find(window);
  return found == procedures_.end() ? 0 : found->second;
}

// After HandleHotkeys the window's current procedure is the hook, so every message passes through
// it first.
MessageResult SimWindowing::SendMessageTo(WindowHandle window, std::uint32_t message, WParam wParam,
                                          LParam lParam) {
  return Call(CurrentProcedure(window), window, message, wParam, lParam);
}

ProcedureHandle SimWindowing::PreviousProcedure(WindowHandle window) const {
  const auto found = previous_.find(window);
  return found == previous_.end() ? 0 : found->second;
}

// The unknown-window check comes before the refusal, so a missing window reports 1400 even while
// handlers are refused. One handler is held for all windows, so a new one replaces any earlier
// one.
SystemResult SimWindowing::HandleHotkeys(WindowHandle window, HotkeyHandler handler) {
  const auto found = procedures_.find(window);
  if (found == procedures_.end()) return SystemResult::Failed("error 1400 (no such window)");
  if (refuseHandlers_) return SystemResult::Failed("error 5 (access is denied)");
  hotkeyHandler_ = std::move(handler);
  // Installs the hook as the current procedure and keeps the procedure it displaced, for
  // PreviousProcedure and StopHandlingHotkeys.
  previous_[window] = std::exchange(found->second, kHookProcedure);
  return {};
}

// A window whose procedure was never replaced is left alone, and the shared handler is kept.
void SimWindowing::StopHandlingHotkeys(WindowHandle window) {
  const auto previous = previous_.find(window);
  if (previous == previous_.end()) return;
  procedures_[window] = previous->second;
  previous_.erase(previous);
  hotkeyHandler_ = nullptr;
}

// At the hook, WM_HOTKEY goes to the handler with the hotkey's id and stops there with 0. Any
// other message goes on to the saved procedure. A default procedure records the message and gives
// its set answer. An unknown procedure answers 0 and records nothing.
MessageResult SimWindowing::Call(ProcedureHandle procedure, WindowHandle window,
                                 std::uint32_t message, WParam wParam, LParam lParam) {
  if (procedure == kHookProcedure) {
    if (message != os::WmHotkey)
      return Call(PreviousProcedure(window), window, message, wParam, lParam);
    if (hotkeyHandler_) hotkeyHandler_(wParam);
    return 0;
  }
  const auto found = defaultProcedures_.find(procedure);
  if (found == defaultProcedures_.end()) return 0;
  defaultSeen_.push_back({window, message, wParam, lParam});
  return found->second;
}

// Refused when the combination is already in the table, whether it is this program's or held
// elsewhere. Also refused when the window already uses this id for another combination. For
// example, id 1 on Ctrl+A, then id 1 on Ctrl+B for the same window, fails.
bool SimWindowing::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                  std::uint32_t virtualKey) {
  const auto combination = std::make_pair(modifiers, virtualKey);
  if (hotkeys_.count(combination)) return false;
  for (const auto& [held, registration] : hotkeys_) {
    if (registration.window == window && registration.id == id) return false;
  }
  hotkeys_[combination] = Registration{window, id, modifiers, virtualKey};
  return true;
}

// The table is keyed by combination, so the window and id are found by a scan.
bool SimWindowing::UnregisterHotKey(WindowHandle window, int id) {
  for (auto it = hotkeys_.begin(); it != hotkeys_.end(); ++it) {
    if (it->second.window == window && it->second.id == id) {
      hotkeys_.erase(it);
      return true;
    }
  }
  return false;
}

// Window 0 marks the combination as another program's. It overwrites any registration already on
// it, this program's included.
void SimWindowing::HoldHotkeyElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey) {
  hotkeys_[{modifiers, virtualKey}] = Registration{0, -1, modifiers, virtualKey};
}

// Leaves out the combinations held elsewhere (window 0); the order is that of (modifiers,
// virtualKey).
std::vector<SimWindowing::Registration> SimWindowing::Registrations() const {
  std::vector<Registration> mine;
  for (const auto& [combination, registration] : hotkeys_) {
    if (registration.window != 0) mine.push_back(registration);
  }
  return mine;
}

// A combination held elsewhere counts as no hotkey. The registration is copied because the handler
// may unregister it and erase the map entry during the send. lParam packs the key above the
// modifiers: modifiers 0x2 with key 0x41 give 0x00410002.
bool SimWindowing::PressHotkey(std::uint32_t modifiers, std::uint32_t virtualKey) {
  const auto found = hotkeys_.find({modifiers, virtualKey});
  if (found == hotkeys_.end() || found->second.window == 0) return false;
  const Registration registration = found->second;
  SendMessageTo(registration.window, os::WmHotkey, static_cast<WParam>(registration.id),
                static_cast<LParam>((virtualKey << 16) | modifiers));
  return true;
}

// Only the no-move, no-size flags are accepted, and the coordinates are ignored. Any other
// insertAfter succeeds without changing the topmost set.
bool SimWindowing::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int, int, int, int,
                                std::uint32_t flags) {
  if (flags != os::SwpNoMoveNoSize) return false;
  if (insertAfter == os::HwndTopmost) topmost_.insert(window);
  if (insertAfter == os::HwndNoTopmost) topmost_.erase(window);
  return true;
}

}  // namespace morrowlin::sim
