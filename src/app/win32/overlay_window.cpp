#include "app/win32/overlay_window.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/window_support.h"
#include "core/bitmap_file.h"
#include "core/fixed_names.h"
#include "core/input_state.h"
#include "core/number_rules.h"
#include "core/twips.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/dpi.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "shell/overlay_presenter.h"
#include "shell/owned_window.h"

namespace morrowlin::win32 {

namespace {

constexpr COLORREF kBorderColour = RGB(255, 0, 0);

// The red rectangle's outline in client pixels: one pixel wide, drawn on
// the inside of the shape's bounds.
RECT BorderRect(const SelectionShape& shape) {
  const int left = TwipsToPixels(shape.Left);
  const int top = TwipsToPixels(shape.Top);
  return RECT{left, top, left + std::max(TwipsToPixels(shape.Width), 1),
              top + std::max(TwipsToPixels(shape.Height), 1)};
}

class Win32OverlayView : public OverlayView {
 public:
  explicit Win32OverlayView(HWND window) : window_(window), font_(MessageFont(SystemDpi())) {}

  WindowHandle Window() override { return reinterpret_cast<WindowHandle>(window_); }

  void SetBounds(const PixelRect& bounds) override {
    // Over every monitor at once, each at its own true pixels.
    MoveWindow(window_, bounds.x, bounds.y, bounds.w, bounds.h, FALSE);
  }

  // The frozen screen is painted straight from its own 32-bit pixels, which
  // live as long as the overlay shows them.
  void ShowPicture(const FrozenScreen* frozen) override {
    picture_ = frozen;
    if (frozen) {
      pictureInfo_ = ToBitmapInfo(Make32BitTopDownInfoHeader(frozen->Area().w, frozen->Area().h));
    }
    InvalidateRect(window_, nullptr, FALSE);
  }

  void ShapeChanged(const SelectionShape& shape) override {
    // Only the old and the new outline need painting again.
    if (shape_.Visible) InvalidateOutline(BorderRect(shape_));
    shape_ = shape;
    if (shape_.Visible) InvalidateOutline(BorderRect(shape_));
  }

  PixelSize MeasureLabel(const std::string& text) override {
    const std::wstring wide = Utf8ToWide(text);
    const ScreenDC screen(GetDC(nullptr));
    SIZE size{0, 0};
    if (screen) {
      const SelectedObject font(screen.get(), font_.get());
      GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    }
    return PixelSize{size.cx + 2 * kLabelPadding, size.cy + 2 * kLabelPadding};
  }

  void ShowSizeLabel(const std::optional<SizeLabel>& label) override {
    if (label_ == label) return;
    if (label_) InvalidateLabel(*label_);
    label_ = label;
    if (label_) InvalidateLabel(*label_);
  }

  void Unload() override { unloaded_ = true; }
  const bool& Unloaded() const { return unloaded_; }

  void Paint() {
    const PaintSession paint(window_);
    const RECT& area = paint.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (paint.dc() && width > 0 && height > 0) PaintArea(paint.dc(), area);
  }

 private:
  static constexpr COLORREF kLabelBackground = RGB(32, 32, 32);
  static constexpr COLORREF kLabelText = RGB(255, 255, 255);
  static constexpr int kLabelPadding = 3;

  static RECT LabelRect(const SizeLabel& label) {
    const PixelRect& b = label.bounds;
    return RECT{b.x, b.y, b.x + b.w, b.y + b.h};
  }

  void InvalidateOutline(const RECT& border) {
    const RECT edges[] = {
        {border.left, border.top, border.right, border.top + 1},
        {border.left, border.bottom - 1, border.right, border.bottom},
        {border.left, border.top, border.left + 1, border.bottom},
        {border.right - 1, border.top, border.right, border.bottom},
    };
    for (const RECT& edge : edges) InvalidateRect(window_, &edge, FALSE);
  }

  void InvalidateLabel(const SizeLabel& label) {
    const RECT rect = LabelRect(label);
    InvalidateRect(window_, &rect, FALSE);
  }

  // The frozen picture's pixels of `area` (client coordinates) onto
  // `target`, at `area` moved by dx, dy.
  void DrawPicture(HDC target, const RECT& area, int dx, int dy) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (!picture_) {
      PatBlt(target, area.left + dx, area.top + dy, width, height, BLACKNESS);
      return;
    }
    // A top-down picture's source rectangle is given by its lower-left
    // corner, counted from the bottom row.
    const int rows = picture_->Area().h;
    SetDIBitsToDevice(target, area.left + dx, area.top + dy, static_cast<DWORD>(width),
                      static_cast<DWORD>(height), area.left, rows - area.bottom, 0,
                      static_cast<UINT>(rows), picture_->Bits(), &pictureInfo_, DIB_RGB_COLORS);
  }

  void DrawLabel(HDC target, int dx, int dy) {
    RECT rect = LabelRect(*label_);
    OffsetRect(&rect, dx, dy);
    const GdiObject<HBRUSH> background(CreateSolidBrush(kLabelBackground));
    FillRect(target, &rect, background.get());
    const SelectedObject font(target, font_.get());
    SetBkMode(target, TRANSPARENT);
    SetTextColor(target, kLabelText);
    const std::wstring text = Utf8ToWide(label_->text);
    DrawTextW(target, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }

  // The frozen picture straight from its own pixels, then the outline and
  // the label on top: no back buffer, so a full repaint of a large desktop
  // touches the screen's pixels once. What the system shows is composed
  // after the paint, so nothing flickers in between.
  void PaintArea(HDC dc, const RECT& area) {
    DrawPicture(dc, area, 0, 0);
    RECT border = BorderRect(shape_);
    RECT overlap;
    if (shape_.Visible && IntersectRect(&overlap, &area, &border)) {
      const GdiObject<HBRUSH> red(CreateSolidBrush(kBorderColour));
      FrameRect(dc, &border, red.get());
    }
    const RECT labelRect = label_ ? LabelRect(*label_) : RECT{0, 0, 0, 0};
    if (label_ && IntersectRect(&overlap, &area, &labelRect)) DrawLabel(dc, 0, 0);
  }

  HWND window_;
  GdiObject<HFONT> font_;
  BITMAPINFO pictureInfo_{};
  const FrozenScreen* picture_ = nullptr;
  SelectionShape shape_;
  std::optional<SizeLabel> label_;
  bool unloaded_ = false;
};

// The window's view and logic, set once the window exists.
struct OverlaySession {
  Diagnostics* log = nullptr;
  Win32OverlayView* view = nullptr;
  OverlayPresenter* overlay = nullptr;
};

// The buttons held during a move, as the mouse handlers count them.
int ButtonsHeld(WPARAM keys) {
  int buttons = 0;
  if (keys & MK_LBUTTON) buttons |= kLeftButton;
  if (keys & MK_RBUTTON) buttons |= kRightButton;
  if (keys & MK_MBUTTON) buttons |= kMiddleButton;
  return buttons;
}

LRESULT OverlayMessage(OverlaySession* session, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  if (!session || !session->overlay) return DefWindowProcW(window, message, wParam, lParam);
  OverlayPresenter& overlay = *session->overlay;
  // One pixel is always 15 twips.
  const double x = GET_X_LPARAM(lParam) * double{TWIPS_PER_PIXEL};
  const double y = GET_Y_LPARAM(lParam) * double{TWIPS_PER_PIXEL};
  const int shift = HeldModifiers();

  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      SetCapture(window);
      const int button = (message == WM_LBUTTONDOWN) ? kLeftButton
                         : (message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK)
                             ? kMiddleButton
                             : kRightButton;
      overlay.MouseDown(button, shift, x, y);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      // The second press of a double-click is the double-click itself.
      SetCapture(window);
      overlay.DoubleClick();
      return 0;
    case WM_MOUSEMOVE:
      overlay.MouseMove(ButtonsHeld(wParam), shift, x, y);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      if (ButtonsHeld(wParam) == 0) ReleaseCapture();
      const int button = message == WM_LBUTTONUP   ? kLeftButton
                         : message == WM_RBUTTONUP ? kRightButton
                                                   : kMiddleButton;
      overlay.MouseUp(button, shift, x, y);
      return 0;
    }
    case WM_PAINT:
      session->view->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the frozen picture covers everything
    case WM_KEYDOWN:
      overlay.KeyDown(static_cast<int>(wParam));
      return 0;
    case WM_DPICHANGED:
      // The overlay spans monitors of any scaling and keeps the bounds it
      // was given: resizing to the suggested rectangle would shrink it.
      return 0;
    case WM_CLOSE:
      // Alt+F4 ends the overlay through its own way out, so that the frozen
      // screen goes and the modal loop sees it unloaded.
      overlay.Close();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK OverlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* session = AttachedObject<OverlaySession>(window, message, lParam);
  return GuardedCall(session ? session->log : nullptr, "overlay", window, message, wParam, lParam,
                     [&] { return OverlayMessage(session, window, message, wParam, lParam); });
}

}  // namespace

void RunOverlayWindow(Desktop& desktop, ProgramState& state) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClassOnce(instance, kOverlayClass, OverlayProc, CS_DBLCLKS, nullptr, nullptr,
                               LoadCursorW(nullptr, IDC_CROSS))) {
    desktop.Log("overlay: the window class could not be registered: " + LastErrorText());
    return;
  }
  // Borderless, without a taskbar button; sized and placed by its load.
  OverlaySession session;
  session.log = &desktop;
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kOverlayClass, kOverlayCaption, WS_POPUP, 0,
                                      0, 0, 0, nullptr, nullptr, instance, &session);
  if (!window) {
    desktop.Log("overlay: the window could not be made: " + LastErrorText());
    return;
  }

  Win32OverlayView view(window);
  OverlayPresenter overlay(state, desktop, view);
  session.view = &view;
  session.overlay = &overlay;

  // The window goes before the view, the overlay and the session it points
  // to, whatever happens.
  RunInOwnedWindow(desktop, Raw(window), [&] {
    overlay.Load();
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);

    // Shown modally: the program's other windows keep receiving their
    // messages (hotkeys among them) until the overlay is done.
    RunModalLoop(view.Unloaded());
  });
}

}  // namespace morrowlin::win32
