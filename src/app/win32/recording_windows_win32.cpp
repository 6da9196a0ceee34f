// SPDX-License-Identifier: MIT
#include "app/win32/recording_windows_win32.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/win32/window_support.h"
#include "capture/record/recording_layout.h"
#include "core/dpi_scale.h"
#include "core/fixed_names.h"
#include "platform/win32/dpi.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

// The bar's controls, at 96 dots per inch.
constexpr int kBarWidth = 320;
// Every size here is in 96-dpi units and is scaled to the monitor's resolution only when used, in
// MakeWindows and Place.
constexpr int kBarHeight = 70;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
constexpr int kLineHeight = 20;
constexpr int kFactsHeight = 32;
constexpr COLORREF kBorderColour = RGB(230, 30, 30);
constexpr int kBorderDash = 6;

// Stop is 101, and Save, Copy and Cancel follow as 102, 103 and 104; WM_COMMAND hands these ids
// back in its low word. Both timers are set on the bar, so Close kills them by these ids.
enum ControlId : int { kStopId = 101, kSaveId, kCopyId, kCancelId };
enum TimerId : UINT_PTR { kStartTimer = 1, kTickTimer };
// Time for the overlay to be gone from the screen before the first frame.
constexpr UINT kStartDelayMs = 200;

// Uses a steady clock, so a change to the wall clock cannot shift the elapsed time. Only
// differences between two readings mean anything.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// desktop_ is declared before presenter_, so the desktop reference is already set when the
// presenter receives it.
Win32RecordingWindows::Win32RecordingWindows(Win32Desktop& desktop, const ProgramState& state)
    : desktop_(desktop), presenter_(state, desktop, *this) {}

// A recording still open when this object goes is handed to the presenter's KeepForExit before the
// windows are destroyed.
Win32RecordingWindows::~Win32RecordingWindows() { CloseForExit(); }

// True during the start delay as well, while the presenter is still idle and no frame has been
// taken.
bool Win32RecordingWindows::Recording() const {
  return waitingToStart_ || presenter_.Phase() == RecordingPhase::Recording;
}

// The bar can outlive the recording (the finished phase), and the presenter can be busy without
// the bar, so either one counts.
bool Win32RecordingWindows::Open() const {
  return bar_ != nullptr || presenter_.Phase() != RecordingPhase::Idle;
}

// A second Start is refused while anything is open. On failure Close removes whatever part of the
// windows was already made.
bool Win32RecordingWindows::Start(const PixelRect& region) {
  if (bar_ || presenter_.Phase() != RecordingPhase::Idle) {
    desktop_.Log("record: a recording is open already");
    return false;
  }
  if (!MakeWindows(region)) {
    Close();
    return false;
  }
  // The presenter is not started here but by kStartTimer, after kStartDelayMs.
  region_ = region;
  waitingToStart_ = true;
  SetTimer(bar_, kStartTimer, kStartDelayMs, nullptr);
  return true;
}

bool Win32RecordingWindows::MakeWindows(const PixelRect& region) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClassOnce(
          instance, kRecordingBarClass,
          ObjectWindowProc<Win32RecordingWindows, &Win32RecordingWindows::OnBarMessage>, 0, nullptr,
          GetSysColorBrush(COLOR_BTNFACE), LoadCursorW(nullptr, IDC_ARROW)) ||
      !RegisterWindowClassOnce(
          instance, kRecordingBorderClass,
          ObjectWindowProc<Win32RecordingWindows, &Win32RecordingWindows::OnBorderMessage>)) {
    desktop_.Log("record: the window classes could not be registered: " + LastErrorText());
    return false;
  }
  // Converts width and height to right and bottom edges: {x 100, y 50, w 640, h 480} becomes {100,
  // 50, 740, 530}. The nearest monitor supplies both the resolution and the work area.
  const RECT asked{region.x, region.y, region.x + region.w, region.y + region.h};
  const HMONITOR monitor = MonitorFromRect(&asked, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  dpi_ = MonitorDpi(monitor);
  const RecordingLayout layout =
      LayOutRecording(region, {ScaleForDpi(kBarWidth, dpi_), ScaleForDpi(kBarHeight, dpi_)},
                      ScaleForDpi(kRecordingBorderWidth, dpi_), ScaleForDpi(kRecordingBarGap, dpi_),
                      {work.left, work.top, work.right - work.left, work.bottom - work.top});
  if (layout.barInside) desktop_.Log("record: the bar stands inside the recorded rectangle");

  // Created before the sides, whose WM_PAINT fills with it, and kept until Close.
  borderBrush_ = GdiObject<HBRUSH>(CreateSolidBrush(kBorderColour));
  for (std::size_t side = 0; side < sides_.size(); ++side) {
    const PixelRect& at = layout.sides[side];
    // Not layered: Wine shows no layered window's pixels on the X screen.
    // A click on the border itself (outside the rectangle) goes nowhere.
    sides_[side] =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kRecordingBorderClass,
                        L"", WS_POPUP, at.x, at.y, at.w, at.h, nullptr, nullptr, instance, this);
    if (!sides_[side]) {
      desktop_.Log("record: the border could not be made: " + LastErrorText());
      return false;
    }
    ShowWindow(sides_[side], SW_SHOWNOACTIVATE);
  }
  // Unlike the sides, the bar has no WS_EX_NOACTIVATE, so ShowFinished can make it the foreground
  // window.
  bar_ =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kRecordingBarClass,
                      Utf8ToWide(kRecordingBarTitle).c_str(), WS_POPUP | WS_BORDER, layout.bar.x,
                      layout.bar.y, layout.bar.w, layout.bar.h, nullptr, nullptr, instance, this);
  if (!bar_) {
    desktop_.Log("record: the bar could not be made: " + LastErrorText());
    return false;
  }
  // The font must exist before MakeButton runs, because each button is given font_ as it is made.
  font_ = MessageFont(dpi_);
  label_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, bar_,
                           nullptr, instance, nullptr);
  stop_ = MakeButton(kRecordingStopName, kStopId);
  save_ = MakeButton(kRecordingSaveName, kSaveId);
  copy_ = MakeButton(kRecordingCopyName, kCopyId);
  cancel_ = MakeButton(kRecordingCancelName, kCancelId);
  // A failure in any control fails the whole start, and Start then closes everything.
  if (!label_ || !stop_ || !save_ || !copy_ || !cancel_) {
    desktop_.Log("record: the bar's controls could not be made: " + LastErrorText());
    return false;
  }
  SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  // Starts in the recording layout, where only the stop button is shown.
  LayOutBar(false);
  // Shown without taking the focus from the window being recorded.
  ShowWindow(bar_, SW_SHOWNOACTIVATE);
  return true;
}

// Buttons are created hidden and zero-sized. The id passed as HMENU becomes the child id reported
// in WM_COMMAND, and LayOutBar decides size and visibility.
HWND Win32RecordingWindows::MakeButton(const char* name, int id) {
  const HWND button = CreateWindowExW(
      0, L"BUTTON", Utf8ToWide(name).c_str(), WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
      bar_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (button) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return button;
}

// Takes 96-dpi units and scales each coordinate separately with the dpi_ of the monitor the
// recording is on.
void Win32RecordingWindows::Place(HWND control, int x, int y, int width, int height) {
  MoveWindow(control, ScaleForDpi(x, dpi_), ScaleForDpi(y, dpi_), ScaleForDpi(width, dpi_),
             ScaleForDpi(height, dpi_), TRUE);
}

// In 96-dpi units, buttonsTop is 70-8-28 = 34. While recording, the label sits at (8, 25) and is
// 320-24-96 = 200 wide, and stop sits at (216, 21). The step is (320-16-96)/2 = 104, so save, copy
// and cancel sit at x 8, 112 and 216; cancel ends at 312, one margin from the edge.
void Win32RecordingWindows::LayOutBar(bool finished) {
  const int buttonsTop = kBarHeight - kMargin - kButtonHeight;
  if (finished) {
    Place(label_, kMargin, kMargin / 2, kBarWidth - 2 * kMargin, kFactsHeight);
  } else {
    Place(label_, kMargin, (kBarHeight - kLineHeight) / 2, kBarWidth - 3 * kMargin - kButtonWidth,
          kLineHeight);
  }
  Place(stop_, kBarWidth - kMargin - kButtonWidth, (kBarHeight - kButtonHeight) / 2, kButtonWidth,
        kButtonHeight);
  const int step = (kBarWidth - 2 * kMargin - kButtonWidth) / 2;
  Place(save_, kMargin, buttonsTop, kButtonWidth, kButtonHeight);
  Place(copy_, kMargin + step, buttonsTop, kButtonWidth, kButtonHeight);
  Place(cancel_, kMargin + 2 * step, buttonsTop, kButtonWidth, kButtonHeight);
  ShowWindow(stop_, finished ? SW_HIDE : SW_SHOW);
  for (const HWND button : {save_, copy_, cancel_})
    ShowWindow(button, finished ? SW_SHOW : SW_HIDE);
}

// Once the first frame has been taken, stopping is left to the presenter, which is given the
// moment of the stop.
void Win32RecordingWindows::Stop() {
  if (waitingToStart_) {
    // Stopped before the first frame: nothing was recorded.
    waitingToStart_ = false;
    Close();
    return;
  }
  presenter_.Stop(NowMs());
}

void Win32RecordingWindows::Escape() {
  // A recording is stopped and then waits for 保存, 复制 or 取消; only a
  // stopped one is dropped.
  if (Recording()) {
    Stop();
  } else {
    presenter_.Discard();
  }
}

// waitingToStart_ is cleared first so that a pending start cannot begin. The presenter keeps what
// was recorded, timed now, before the windows go.
void Win32RecordingWindows::CloseForExit() {
  waitingToStart_ = false;
  presenter_.KeepForExit(NowMs());
  Close();
}

// Null once the windows are closed.
WindowHandle Win32RecordingWindows::Window() { return Raw(bar_); }

// The presenter may report after Close, when label_ is already null.
void Win32RecordingWindows::ShowElapsed(std::int64_t elapsedMs) {
  if (label_) SetWindowTextW(label_, Utf8ToWide(RecordingElapsedText(elapsedMs)).c_str());
}

// The tick timer goes first, so no further Tick reaches the presenter. The bar then takes the
// foreground with focus on save, so that Enter saves and Esc discards.
void Win32RecordingWindows::ShowFinished(const std::string& facts) {
  if (!bar_) return;
  KillTimer(bar_, kTickTimer);
  // The border goes: the recording is over.
  for (HWND& side : sides_) {
    if (side) DestroyWindow(std::exchange(side, nullptr));
  }
  SetWindowTextW(label_, Utf8ToWide(facts).c_str());
  LayOutBar(true);
  SetForegroundWindow(bar_);
  SetFocus(save_);
}

// Can be called repeatedly: each handle is checked and then nulled. The font and brush are
// released only after the windows that used them are destroyed.
void Win32RecordingWindows::Close() {
  waitingToStart_ = false;
  for (HWND& side : sides_) {
    if (side) DestroyWindow(std::exchange(side, nullptr));
  }
  if (bar_) {
    KillTimer(bar_, kTickTimer);
    KillTimer(bar_, kStartTimer);
    // The controls go with the bar.
    DestroyWindow(std::exchange(bar_, nullptr));
    label_ = stop_ = save_ = copy_ = cancel_ = nullptr;
  }
  font_ = GdiObject<HFONT>(nullptr);
  borderBrush_ = GdiObject<HBRUSH>(nullptr);
}

// Ids other than the four buttons' are ignored.
void Win32RecordingWindows::Command(int id) {
  switch (id) {
    case kStopId:
      Stop();
      return;
    case kSaveId:
      presenter_.Save();
      return;
    case kCopyId:
      presenter_.Copy();
      return;
    case kCancelId:
      presenter_.Discard();
      return;
    default:
      return;
  }
}

LRESULT Win32RecordingWindows::OnBarMessage(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  switch (message) {
    // The start timer is killed at once so that it fires only once. If Stop or Close ran during
    // the delay, nothing starts.
    case WM_TIMER:
      if (wParam == kStartTimer) {
        KillTimer(window, kStartTimer);
        if (!waitingToStart_) return 0;
        waitingToStart_ = false;
        // The window activated as the overlay went may have been raised
        // over them (Wine restacks an activated window without a window
        // manager): the border and the bar go back on top.
        for (const HWND side : sides_) {
          SetWindowPos(side, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // With a frame interval of 100 ms, for example, the tick timer fires every 50 ms. If the
        // presenter refuses to start, no tick timer is set.
        if (presenter_.Start(region_, NowMs())) {
          // Twice a frame's time, so that each frame is taken close to when
          // it is due.
          SetTimer(window, kTickTimer, static_cast<UINT>(presenter_.FrameIntervalMs() / 2),
                   nullptr);
        }
      } else if (wParam == kTickTimer) {
        presenter_.Tick(NowMs());
      }
      return 0;
    case WM_COMMAND:
      // Only clicks count; other button notifications go to DefWindowProcW.
      if (HIWORD(wParam) == BN_CLICKED) {
        Command(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        Escape();
        return 0;
      }
      break;
    case WM_CLOSE:
      // Alt+F4 on the bar is its Esc.
      Escape();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32RecordingWindows::OnBorderMessage(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  switch (message) {
    // WM_PAINT fills the whole client area itself, so the background is not erased first.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      // Red and white dashes, seen over content of any colour.
      PaintSession paint(window);
      RECT client{};
      GetClientRect(window, &client);
      FillRect(paint.dc(), &client, borderBrush_.get());
      // A side that is wider than tall runs across, and its dashes step along x; otherwise they
      // step along y. With dash 6 and length 20, the white parts are 6–12 and 18–20, and red shows
      // between them.
      const bool across = client.right >= client.bottom;
      const LONG length = across ? client.right : client.bottom;
      const int dash = ScaleForDpi(kBorderDash, dpi_);
      for (LONG at = dash; at < length; at += 2 * dash) {
        RECT white = client;
        (across ? white.left : white.top) = at;
        (across ? white.right : white.bottom) = std::min<LONG>(at + dash, length);
        FillRect(paint.dc(), &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      }
      return 0;
    }
    // The border windows report themselves transparent to the hit test, so they take no mouse
    // input of their own.
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// A key-down on a focused button goes to that button, not to the bar. This routes Esc from any
// control inside the bar to the bar, and returning true keeps the message from being dispatched
// again.
bool Win32RecordingWindows::HandleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
  const HWND root = RootWindowOfClass(message.hwnd, kRecordingBarClass);
  // Esc on the bar itself goes there by the usual way.
  if (!root || root == message.hwnd) return false;
  SendMessageW(root, WM_KEYDOWN, message.wParam, message.lParam);
  return true;
}

}  // namespace morrowlin::win32
