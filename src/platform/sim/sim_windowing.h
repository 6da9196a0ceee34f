// SPDX-License-Identifier: MIT
// Simulated windows and messages: window procedures the hotkey handler
// replaces, a
// system-wide hotkey table that refuses a combination already held, and the
// topmost flag.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/windowing.h"

namespace morrowlin::sim {

struct SentMessage {
  WindowHandle window;
  std::uint32_t message;
  WParam wParam;
  LParam lParam;
  friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

class SimWindowing : public virtual Windowing {
 public:
  // A window with a procedure of the toolkit's own that records what reaches
  // it and answers `defaultResult`.
  WindowHandle CreateWindowWithDefaultProcedure(MessageResult defaultResult = 0);
  // Sends a message through the window's current procedure.
  MessageResult SendMessageTo(WindowHandle window, std::uint32_t message, WParam wParam,
                              LParam lParam);
  const std::vector<SentMessage>& MessagesAtDefaultProcedure() const { return defaultSeen_; }
  ProcedureHandle CurrentProcedure(WindowHandle window) const;

  // Presses a key combination: the registered hotkey, if any, posts
  // WM_HOTKEY to its window. False when no hotkey has that combination.
  bool PressHotkey(std::uint32_t modifiers, std::uint32_t virtualKey);
  struct Registration {
    WindowHandle window;
    int id;
    std::uint32_t modifiers;
    std::uint32_t virtualKey;
    friend bool operator==(const Registration&, const Registration&) = default;
  };
  std::vector<Registration> Registrations() const;
  // Another program holds this combination.
  void HoldHotkeyElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey);

  // Windows made topmost with SetWindowPos.
  bool IsTopmost(WindowHandle window) const { return topmost_.count(window) > 0; }
  int PendingEventPasses() const { return pendingEventPasses_; }
  bool Ended() const { return ended_; }

  // The procedure the hotkey handler replaced; 0 where there is none.
  ProcedureHandle PreviousProcedure(WindowHandle window) const;
  // The system refuses to replace a window's procedure.
  void RefuseHotkeyHandlers(bool refuse) { refuseHandlers_ = refuse; }

  // The window was made and not destroyed.
  bool WindowExists(WindowHandle window) const { return procedures_.count(window) > 0; }

  SystemResult HandleHotkeys(WindowHandle window, HotkeyHandler handler) override;
  void DestroyProgramWindow(WindowHandle window) override {
    procedures_.erase(window);
    previous_.erase(window);
  }
  void StopHandlingHotkeys(WindowHandle window) override;
  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override;
  bool UnregisterHotKey(WindowHandle window, int id) override;
  bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  void ProcessPendingEvents() override { ++pendingEventPasses_; }
  void EndProgram() override { ended_ = true; }
  // The windows the overlay will find, top-most first.
  void SetWindows(std::vector<WindowRecord> windows) { windows_ = std::move(windows); }
  std::vector<WindowRecord> ListWindows() override { return windows_; }
  // The foreground window a one-key capture will find; none by default (the
  // desktop).
  void SetActiveWindow(std::optional<ActiveWindowRecord> window) { active_ = std::move(window); }
  std::optional<ActiveWindowRecord> ActiveWindow() override { return active_; }

 private:
  std::map<WindowHandle, ProcedureHandle> procedures_;
  std::map<ProcedureHandle, MessageResult> defaultProcedures_;
  std::vector<SentMessage> defaultSeen_;
  MessageResult Call(ProcedureHandle procedure, WindowHandle window, std::uint32_t message,
                     WParam wParam, LParam lParam);

  HotkeyHandler hotkeyHandler_;
  std::map<WindowHandle, ProcedureHandle> previous_;
  bool refuseHandlers_ = false;
  WindowHandle nextWindow_ = 0x1000;

  std::map<std::pair<std::uint32_t, std::uint32_t>, Registration> hotkeys_;
  std::set<WindowHandle> topmost_;
  int pendingEventPasses_ = 0;
  bool ended_ = false;
  std::vector<WindowRecord> windows_;
  std::optional<ActiveWindowRecord> active_;
};

}  // namespace morrowlin::sim
