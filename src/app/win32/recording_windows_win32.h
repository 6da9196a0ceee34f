// SPDX-License-Identifier: MIT
// A recording's real windows: four thin topmost windows that draw the
// border just outside the rectangle and let every click through, and the
// bar beside it with the time and 停止, then what was recorded with 保存,
// 复制 and 取消. They forward to the recording's presenter
// (shell/recording_presenter.h) and paint what it says; the bar's timer
// drives the recording.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/program_state.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_handles.h"
#include "shell/recording_presenter.h"
#include "shell/recording_view.h"
#include "shell/recording_windows.h"

namespace morrowlin::win32 {

class Win32RecordingWindows : public RecordingWindows, public RecordingView {
 public:
  Win32RecordingWindows(Win32Desktop& desktop, const ProgramState& state);
  Win32RecordingWindows(const Win32RecordingWindows&) = delete;
  Win32RecordingWindows& operator=(const Win32RecordingWindows&) = delete;
  ~Win32RecordingWindows() override;

  bool Start(const PixelRect& region) override;
  bool Recording() const override;
  bool Open() const override;
  void Stop() override;
  void CloseForExit() override;

  WindowHandle Window() override;
  void ShowElapsed(std::int64_t elapsedMs) override;
  void ShowFinished(const std::string& facts) override;
  void Close() override;

  // The windows' procedures hand their messages here.
  LRESULT OnBarMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnBorderMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static constexpr const char* kMessagesOf = "record";
  Diagnostics* MessageLog() { return &desktop_; }

  // Esc on one of the bar's buttons reaches the bar, as on the bar itself;
  // true when the message was taken. Called by the message loop.
  static bool HandleKey(const MSG& message);

 private:
  bool MakeWindows(const PixelRect& region);
  HWND MakeButton(const char* name, int id);
  void Place(HWND control, int x, int y, int width, int height);
  void LayOutBar(bool finished);
  void Command(int id);
  // Esc or Alt+F4 on the bar.
  void Escape();

  Win32Desktop& desktop_;
  RecordingPresenter presenter_;
  PixelRect region_{};
  bool waitingToStart_ = false;
  int dpi_ = kDefaultDpi;
  HWND bar_ = nullptr;
  HWND label_ = nullptr;
  HWND stop_ = nullptr;
  HWND save_ = nullptr;
  HWND copy_ = nullptr;
  HWND cancel_ = nullptr;
  std::array<HWND, 4> sides_{};
  GdiObject<HFONT> font_{nullptr};
  GdiObject<HBRUSH> borderBrush_{nullptr};
};

}  // namespace morrowlin::win32
