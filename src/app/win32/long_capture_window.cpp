// SPDX-License-Identifier: MIT
#include "app/win32/long_capture_window.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "app/win32/long_result_window.h"
#include "app/win32/window_support.h"
#include "capture/long/long_capture.h"
#include "capture/long/long_windows.h"
#include "core/fixed_names.h"
#include "core/ui_texts.h"
#include "platform/win32/dpi.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// Id of the timer that fires every kLongTakeIntervalMs; each tick calls Beat and refreshes the
// bar.
constexpr UINT_PTR kBeatTimer = 1;
// Ids of the bar's buttons, which come back in WM_COMMAND's low word.
constexpr int kFinishId = 101;
constexpr int kAutoScrollId = 102;
constexpr int kCancelId = 103;
// Ids that come back in WM_HOTKEY's wParam. Only the Enter key keeps the picture.
constexpr int kEnterHotkey = 1;
constexpr int kEscapeHotkey = 2;
constexpr COLORREF kBorderColour = RGB(0xE0, 0x20, 0x20);
// The bar's parts at 96 dots per inch.
constexpr int kButtonWidth = 76;
// Each size is scaled by the monitor's dpi / 96 before use.
constexpr int kButtonHeight = 26;
constexpr int kLabelWidth = 260;
constexpr int kPadding = 4;

// One of the program's windows, destroyed with its owner.
struct WindowTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static bool Release(Handle window) { return DestroyWindow(window) != FALSE; }
};
using OwnedWindow = OwnedHandle<WindowTraits>;

// The system-wide keys the capture takes while it runs, since its windows
// never take the focus from the page being scrolled.
class CaptureKey {
 public:
  CaptureKey(HWND window, int id, UINT key, Diagnostics& log) : window_(window), id_(id) {
    // With MOD_NOREPEAT, holding the key down sends only one WM_HOTKEY. If the key is held by
    // another program, the failure is only logged, and the bar's buttons still end the capture.
    registered_ = RegisterHotKey(window, id, MOD_NOREPEAT, key) != FALSE;
    if (!registered_) log.Log("long capture: a key could not be taken: " + LastErrorText());
  }
  CaptureKey(const CaptureKey&) = delete;
  CaptureKey& operator=(const CaptureKey&) = delete;
  ~CaptureKey() {
    // Only a key that was actually taken is given back.
    if (registered_) UnregisterHotKey(window_, id_);
  }

 private:
  HWND window_;
  int id_;
  bool registered_ = false;
};

// State shared between RunCaptureWindows and the bar's window procedure, which receives the bar as
// creation data. done ends the modal loop, and finished decides whether the picture is kept.
struct LongBar {
  Diagnostics* log = nullptr;
  LongCapture* capture = nullptr;
  HWND autoButton = nullptr;
  HWND label = nullptr;
  LongProgress shown;
  bool done = false;
  bool finished = false;

  void Show() {
    const LongProgress now = capture->Progress();
    // Most beats leave the progress unchanged, so nothing is redrawn.
    if (now == shown && label) return;
    if (label) SetWindowTextW(label, Utf8ToWide(LongBarText(now)).c_str());
    // The button's text changes only when auto-scrolling starts or stops.
    if (autoButton && now.autoScrolling != shown.autoScrolling) {
      SetWindowTextW(
          autoButton,
          Utf8ToWide(now.autoScrolling ? kLongStopScrollText : kLongAutoScrollName).c_str());
    }
    shown = now;
  }

  static constexpr const char* kMessagesOf = "long capture";
  Diagnostics* MessageLog() const { return log; }
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_TIMER:
        // Any other timer falls through to the default handling.
        if (wParam == kBeatTimer) {
          capture->Beat();
          Show();
          return 0;
        }
        break;
      case WM_HOTKEY:
        // Both keys end the capture, but only Enter sets finished, so Escape ends it with nothing
        // kept.
        if (wParam == kEnterHotkey) finished = true;
        done = true;
        return 0;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case kFinishId:
            finished = true;
            done = true;
            return 0;
          case kCancelId:
            done = true;
            return 0;
          case kAutoScrollId:
            // The one button toggles: it stops auto-scrolling while it runs and starts it
            // otherwise.
            if (capture->Progress().autoScrolling) {
              capture->StopAutoScroll();
            } else {
              capture->StartAutoScroll();
            }
            Show();
            return 0;
          default:
            break;
        }
        break;
      case WM_MOUSEACTIVATE:
        // Its buttons work without taking the focus from the page.
        return MA_NOACTIVATE;
      // Closing counts as cancelling. The window is not destroyed here but when its owner in
      // RunCaptureWindows goes.
      case WM_CLOSE:
        done = true;
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

// The four strips of the border, just outside the rectangle; they take no
// input, which goes to the windows under them.
std::array<PixelRect, 4> BorderStrips(const PixelRect& r) {
  // With a border width of 3 and r = {100, 200, 300, 400}, the strips are top {97, 197, 306, 3},
  // bottom {97, 600, 306, 3}, left {97, 200, 3, 400} and right {400, 200, 3, 400}. The top and
  // bottom strips cover the corners.
  const int b = kLongBorderWidth;
  return {PixelRect{r.x - b, r.y - b, r.w + 2 * b, b},
          PixelRect{r.x - b, r.y + r.h, r.w + 2 * b, b}, PixelRect{r.x - b, r.y, b, r.h},
          PixelRect{r.x + r.w, r.y, b, r.h}};
}

std::optional<MonitorInfo> MonitorOf(Screen& screen, const PixelRect& region) {
  // The monitor holding the region's centre is chosen. Otherwise the last primary one is used, or
  // the first listed if none is primary. An empty list gives nullopt.
  const Point centre{region.x + region.w / 2, region.y + region.h / 2};
  std::optional<MonitorInfo> first;
  for (const MonitorInfo& monitor : screen.Monitors()) {
    const PixelRect& b = monitor.bounds;
    // Right and bottom edges are excluded, so a centre on a shared edge belongs to the next
    // monitor only.
    if (centre.x >= b.x && centre.y >= b.y && centre.x < b.x + b.w && centre.y < b.y + b.h)
      return monitor;
    if (!first || monitor.primary) first = monitor;
  }
  return first;
}

HWND MakeChild(HWND parent, const wchar_t* kind, const std::string& text, DWORD style, int id,
               const PixelRect& at, HFONT font) {
  const HWND child =
      CreateWindowExW(0, kind, Utf8ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.x, at.y,
                      at.w, at.h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      GetModuleHandleW(nullptr), nullptr);
  // Without this the child would use the system font instead of the dpi-scaled one.
  if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return child;
}

std::optional<PixelStrips> RunCaptureWindows(Win32Desktop& desktop, const PixelRect& region) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // This is static because the registered class keeps using the brush after this call returns; it
  // is made only once.
  static const GdiObject<HBRUSH> borderBrush(CreateSolidBrush(kBorderColour));
  if (!RegisterWindowClassOnce(instance, kLongBorderClass, DefWindowProcW, 0, nullptr,
                               borderBrush.get(), LoadCursorW(nullptr, IDC_ARROW)) ||
      !RegisterWindowClassOnce(instance, kLongBarClass, ObjectWindowProc<LongBar>, 0, nullptr,
                               GetSysColorBrush(COLOR_BTNFACE), LoadCursorW(nullptr, IDC_ARROW))) {
    desktop.Log("long capture: the window classes could not be registered: " + LastErrorText());
    return std::nullopt;
  }

  const std::optional<MonitorInfo> monitor = MonitorOf(desktop, region);
  // With no monitor found, 96 dpi is used, so scaled returns its input unchanged.
  const int dpi = monitor ? monitor->dpi : kDefaultDpi;
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, kDefaultDpi); };
  const int buttonWidth = scaled(kButtonWidth);
  const int buttonHeight = scaled(kButtonHeight);
  const int padding = scaled(kPadding);
  // The width covers three buttons and the label, with a padding before each part and one after
  // the last. At 144 dpi this is 3×114 + 390 + 5×6 = 762 wide and 39 + 12 = 51 high.
  const PixelSize barSize{3 * buttonWidth + scaled(kLabelWidth) + 5 * padding,
                          buttonHeight + 2 * padding};
  const PixelRect placed =
      PlaceLongBar(region, barSize, monitor ? monitor->bounds : desktop.VirtualScreen());
  const PixelRect taken = LongTakenRegion(region, placed);

  // The capture and the bar are locals that outlive every window below, since locals are destroyed
  // in reverse order. The windows are therefore gone before the bar's pointer to the capture is.
  LongCapture capture(desktop, taken);
  LongBar bar;
  bar.log = &desktop;
  bar.capture = &capture;

  // On any early return, the strips already made are destroyed by their owners.
  std::array<OwnedWindow, 4> border;
  const auto strips = BorderStrips(taken);
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const PixelRect& s = strips[i];
    border[i] = OwnedWindow(CreateWindowExW(
        WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
        kLongBorderClass, L"", WS_POPUP, s.x, s.y, s.w, s.h, nullptr, nullptr, instance, nullptr));
    if (!border[i]) {
      desktop.Log("long capture: the border could not be made: " + LastErrorText());
      return std::nullopt;
    }
    // Wholly opaque, yet layered with the transparent style: every click
    // passes through it.
    SetLayeredWindowAttributes(border[i].get(), 0, 255, LWA_ALPHA);
    ShowWindow(border[i].get(), SW_SHOWNOACTIVATE);
  }

  // The bar's address is passed as creation data, and the window procedure hands its messages to
  // it.
  OwnedWindow barWindow(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                        kLongBarClass, Utf8ToWide(kLongBarTitle).c_str(),
                                        WS_POPUP | WS_BORDER, placed.x, placed.y, placed.w,
                                        placed.h, nullptr, nullptr, instance, &bar));
  if (!barWindow) {
    desktop.Log("long capture: the bar could not be made: " + LastErrorText());
    return std::nullopt;
  }
  const GdiObject<HFONT> font = MessageFont(dpi);
  const HWND window = barWindow.get();
  int x = padding;
  // Lays the parts out left to right; each one moves x on by its width plus one padding.
  const auto next = [&](int width) {
    const PixelRect at{x, padding, width, buttonHeight};
    x += width + padding;
    return at;
  };
  MakeChild(window, L"BUTTON", kLongFinishName, BS_PUSHBUTTON, kFinishId, next(buttonWidth),
            font.get());
  bar.autoButton = MakeChild(window, L"BUTTON", kLongAutoScrollName, BS_PUSHBUTTON, kAutoScrollId,
                             next(buttonWidth), font.get());
  MakeChild(window, L"BUTTON", kToolbarCancelName, BS_PUSHBUTTON, kCancelId, next(buttonWidth),
            font.get());
  // Id 0, since the label sends no commands.
  bar.label = MakeChild(window, L"STATIC", "", SS_LEFT | SS_CENTERIMAGE, 0,
                        next(scaled(kLabelWidth)), font.get());
  // Filled in before the window appears, so the label never shows empty.
  bar.Show();
  // Shown without activation, so the page being scrolled keeps the focus.
  ShowWindow(window, SW_SHOWNOACTIVATE);

  // Declared after barWindow, so both keys are given back before the window they report to is
  // destroyed.
  const CaptureKey enter(window, kEnterHotkey, VK_RETURN, desktop);
  const CaptureKey escape(window, kEscapeHotkey, VK_ESCAPE, desktop);
  // If the timer cannot be set, no takes would ever happen, so the capture ends. The keys and
  // windows go with their owners.
  if (!SetTimer(window, kBeatTimer, kLongTakeIntervalMs, nullptr)) {
    desktop.Log("long capture: its clock could not be set: " + LastErrorText());
    return std::nullopt;
  }
  // Runs until a message sets bar.done.
  RunModalLoop(bar.done);
  KillTimer(window, kBeatTimer);
  // Cancel, Escape or closing leaves finished false, and the capture is dropped unfinished.
  if (!bar.finished) return std::nullopt;
  return capture.Finish();
}

}  // namespace

void RunLongCapture(Win32Desktop& desktop, const PixelRect& region, PinWindows& pins) {
  // The capture's windows and takes are gone before the result shows.
  std::optional<PixelStrips> picture = RunCaptureWindows(desktop, region);
  // There is only a picture when the capture was finished; it is moved into the result window.
  if (picture) RunLongResult(desktop, std::move(*picture), region, pins);
}

}  // namespace morrowlin::win32
