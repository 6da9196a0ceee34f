// SPDX-License-Identifier: MIT
#include "app/win32/overlay_window.h"

#include <windows.h>
// After windows.h, whose types they use.
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/colour_palette.h"
#include "app/win32/input_method.h"
#include "app/win32/long_capture_window.h"
#include "app/win32/overlay_painter.h"
#include "app/win32/overlay_toolbar_win32.h"
#include "app/win32/window_support.h"
#include "capture/overlay/kept_window.h"
#include "capture/overlay/overlay_repaint.h"
#include "capture/overlay/size_label.h"
#include "core/bitmap_file.h"
#include "core/fixed_names.h"
#include "core/input_state.h"
#include "core/number_rules.h"
#include "core/twips.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/dpi.h"
#include "platform/win32/gdiplus_drawing.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_module.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_handles.h"
#include "shell/overlay_presenter.h"

namespace morrowlin::win32 {

namespace {

HCURSOR CursorFor(PointerShape shape) {
  const wchar_t* name = IDC_CROSS;
  switch (shape) {
    case PointerShape::Crosshair:
      name = IDC_CROSS;
      break;
    case PointerShape::Move:
      name = IDC_SIZEALL;
      break;
    case PointerShape::SizeNwse:
      name = IDC_SIZENWSE;
      break;
    case PointerShape::SizeNesw:
      name = IDC_SIZENESW;
      break;
    case PointerShape::SizeWe:
      name = IDC_SIZEWE;
      break;
    case PointerShape::SizeNs:
      name = IDC_SIZENS;
      break;
  }
  return LoadCursorW(nullptr, name);
}

class Win32OverlayView : public OverlayView {
 public:
  // `dimmed`: made ahead for this opening, or null.
  Win32OverlayView(HWND window, Win32Desktop& desktop, std::unique_ptr<DimmedPictures> dimmed)
      : window_(window),
        desktop_(desktop),
        font_(MessageFont(SystemDpi())),
        dimmed_(std::move(dimmed)) {
    inputMethod_.Enable(window_, false);
    if (!dimmed_) dimmed_ = std::make_unique<DimmedPictures>();
  }

  WindowHandle Window() override { return reinterpret_cast<WindowHandle>(window_); }

  void SetBounds(const PixelRect& bounds) override {
    // Left shrunk to nothing beside the monitors until Reveal sizes, places
    // and shows it on top in one move: under Wine each move of the window
    // held an opening for milliseconds.
    bounds_ = bounds;
    origin_ = Point{bounds.x, bounds.y};
    // Made when a rectangle first needs it, not before the first frame.
    toolbar_.reset();
  }

  // The frozen screen is painted straight from its own 32-bit pixels (and
  // from their dimmed copies), which live as long as the overlay shows them.
  void ShowPicture(const FrozenScreen* frozen) override {
    painter_.reset();
    if (frozen) {
      if (!dimmed_ || dimmedGiven_) dimmed_ = std::make_unique<DimmedPictures>();
      dimmed_->Dim(*frozen);
      dimmedGiven_ = true;
      painter_.emplace(
          frozen, dimmed_.get(), origin_, font_.get(),
          [this]() -> const GdiplusSession& { return desktop_.Gdiplus(); }, desktop_);
    } else {
      // Its thread reads the picture, which goes now.
      dimmed_.reset();
    }
    InvalidateRect(window_, nullptr, FALSE);
  }

  PixelSize MeasureLabel(const std::string& text) override {
    const std::wstring wide = Utf8ToWide(text);
    const ScreenDC screen(GetDC(nullptr));
    SIZE size{0, 0};
    if (screen) {
      const SelectedObject font(screen.get(), font_.get());
      GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    }
    // The font is made for the system's DPI, and the room around it with it.
    return SizeLabelSize(PixelSize{size.cx, size.cy}, SystemDpi());
  }

  void SceneChanged(const OverlayScene& scene, unsigned changed) override {
    const OverlayScene before = scene_;
    scene_ = scene;
    if (changed & kMarksPart) FollowTextBox(before);
    if (changed & kToolbarPart) {
      if (scene_.toolbar && !toolbar_) toolbar_.emplace(window_, origin_);
      if (toolbar_) toolbar_->Show(scene_);
    }
    if (changed & kPointerPart) SetCursor(CursorFor(scene_.pointer));
    if (!painter_) {
      InvalidateRect(window_, nullptr, FALSE);
      return;
    }
    Invalidate(window_, RepaintFor(before, scene_, changed), origin_);
  }

  Point PointerPosition() override {
    POINT at{0, 0};
    GetCursorPos(&at);
    return Point{at.x, at.y};
  }

  void MovePointer(Point at) override { SetCursorPos(at.x, at.y); }

  std::optional<Colour> ChooseColour(Colour current) override {
    // Under the colour button, or at the pointer when it is not shown.
    POINT at{};
    GetCursorPos(&at);
    const HWND button = toolbar_ ? toolbar_->Button(OverlayCommand::Colour) : nullptr;
    RECT place{};
    if (button && IsWindowVisible(button) && GetWindowRect(button, &place)) {
      at = POINT{place.left, place.bottom};
    }
    const std::optional<Colour> chosen =
        palette_.Choose(window_, at, current, WindowDpi(window_), desktop_);
    // The keys go to the overlay again.
    SetFocus(window_);
    return chosen;
  }

  std::u16string TypedByInputMethod() const { return inputMethod_.Result(window_); }

  void Unload() override { unloaded_ = true; }

  // Shows the window over the monitors on top, without the focus yet, and
  // paints the new picture at once.
  void Reveal() {
    SetWindowPos(window_, HWND_TOPMOST, bounds_.x, bounds_.y, bounds_.w, bounds_.h,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(window_);
    // Under Wine a window's painted pixels go to the display when its
    // thread next looks for a message and finds none, not at the end of the
    // paint: looking now hands the first frame over before the focus is
    // taken (about 3 ms sooner at 1920x1080, measured). Nothing is taken
    // from the queue; on Windows it changes nothing.
    MSG pending;
    PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
    if (dimmed_) dimmed_->Shown();
  }
  const bool& Unloaded() const { return unloaded_; }
  Point Origin() const { return origin_; }
  const OverlayScene& Scene() const { return scene_; }
  const OverlayToolbar* Toolbar() const { return toolbar_ ? &*toolbar_ : nullptr; }
  HCURSOR Cursor() const { return CursorFor(scene_.pointer); }

  void Paint() {
    const PaintSession paint(window_);
    const RECT& area = paint.Area();
    if (!paint.dc() || area.right <= area.left || area.bottom <= area.top) return;
    if (painter_) {
      painter_->Paint(window_, paint.dc(), area, scene_);
    } else {
      PatBlt(paint.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top,
             BLACKNESS);
    }
  }

 private:
  // The input method takes typing only while a text box is open, and shows
  // what is being composed at its caret.
  void FollowTextBox(const OverlayScene& before) {
    if (before.textBox.has_value() != scene_.textBox.has_value()) {
      inputMethod_.Enable(window_, scene_.textBox.has_value());
    }
    if (scene_.textBox) {
      const TextBoxScene& box = *scene_.textBox;
      inputMethod_.PlaceAt(window_,
                           POINT{box.bounds.x + box.bounds.w - origin_.x, box.at.y - origin_.y},
                           box.fontPixels);
    }
  }

  HWND window_;
  Win32Desktop& desktop_;
  PixelRect bounds_;
  GdiObject<HFONT> font_;
  InputMethod inputMethod_;
  ColourPalette palette_;
  Point origin_;
  std::unique_ptr<DimmedPictures> dimmed_;
  bool dimmedGiven_ = false;
  std::optional<OverlayPainter> painter_;
  std::optional<OverlayToolbar> toolbar_;
  OverlayScene scene_;
  bool unloaded_ = false;
};

// What the window hands its messages to: the rules it is kept by, for as
// long as it exists; the view and the logic of an opening while it shows.
struct OverlayWindowParts {
  Diagnostics* log = nullptr;
  KeptOverlayWindow* keeping = nullptr;
  // The window is being moved by the program itself, which may bring a
  // scaling message that says nothing about the monitors.
  bool movingItself = false;
  Win32OverlayView* view = nullptr;
  OverlayPresenter* overlay = nullptr;
};

void ApplyLayoutChange(OverlayWindowParts& parts, HWND window) {
  if (parts.keeping->LayoutChanged() == KeptWindowStep::Withdraw) ShowWindow(window, SW_HIDE);
}

// Between openings: hidden, painting nothing of the last capture, and never
// closed by a message (only the program destroys it).
LRESULT IdleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      const PaintSession paint(window);
      const RECT& area = paint.Area();
      if (paint.dc()) {
        PatBlt(paint.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top,
               BLACKNESS);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The buttons held during a move, as the mouse handlers count them.
int ButtonsHeld(WPARAM keys) {
  int buttons = 0;
  if (keys & MK_LBUTTON) buttons |= kLeftButton;
  if (keys & MK_RBUTTON) buttons |= kRightButton;
  if (keys & MK_MBUTTON) buttons |= kMiddleButton;
  return buttons;
}

int ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return kLeftButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return kMiddleButton;
    default:
      return kRightButton;
  }
}

LRESULT OverlayMessage(OverlayWindowParts* parts, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  if (!parts) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_DISPLAYCHANGE) {
    ApplyLayoutChange(*parts, window);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (!parts->overlay) {
    if (message == WM_DPICHANGED) {
      if (!parts->movingItself) ApplyLayoutChange(*parts, window);
      return 0;
    }
    return IdleMessage(window, message, wParam, lParam);
  }
  OverlayPresenter& overlay = *parts->overlay;
  Win32OverlayView& view = *parts->view;
  // Client pixels to desktop pixels.
  const Point at{GET_X_LPARAM(lParam) + view.Origin().x, GET_Y_LPARAM(lParam) + view.Origin().y};
  const int modifiers = HeldModifiers();

  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      SetCapture(window);
      const int button = ButtonOf(message);
      overlay.Edit([&](OverlaySession& s) { return s.Press(button, modifiers, at); });
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      // The second press of a double-click is the double-click itself.
      SetCapture(window);
      overlay.Edit([&](OverlaySession& s) { return s.DoubleClick(modifiers, at); });
      return 0;
    case WM_MOUSEMOVE: {
      const int buttons = ButtonsHeld(wParam);
      overlay.Edit([&](OverlaySession& s) { return s.Move(buttons, modifiers, at); });
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      if (ButtonsHeld(wParam) == 0) ReleaseCapture();
      const int button = ButtonOf(message);
      overlay.Edit([&](OverlaySession& s) { return s.Release(button, modifiers, at); });
      return 0;
    }
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      overlay.Edit([&](OverlaySession& s) { return s.Wheel(delta); });
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window) {
        SetCursor(view.Cursor());
        return TRUE;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT:
      view.Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the frozen picture covers everything
    case WM_KEYDOWN: {
      const int key = static_cast<int>(wParam);
      overlay.Edit([&](OverlaySession& s) { return s.KeyDown(key, modifiers); });
      return 0;
    }
    case WM_KEYUP: {
      const int key = static_cast<int>(wParam);
      overlay.Edit([&](OverlaySession& s) { return s.KeyUp(key, modifiers); });
      return 0;
    }
    case WM_CHAR: {
      const std::u16string typed(1, static_cast<char16_t>(wParam));
      overlay.Edit([&](OverlaySession& s) { return s.Type(typed); });
      return 0;
    }
    case WM_IME_COMPOSITION:
      if (lParam & GCS_RESULTSTR) {
        const std::u16string typed = view.TypedByInputMethod();
        overlay.Edit([&](OverlaySession& s) { return s.Type(typed); });
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND: {
      const CommandRow* command = OverlayToolbar::CommandOf(LOWORD(wParam));
      if (command && HIWORD(wParam) == BN_CLICKED) {
        // The keys go to the overlay again, not to the button.
        SetFocus(window);
        overlay.Edit([&](OverlaySession& s) { return s.Command(*command); });
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_DRAWITEM:
      if (view.Toolbar()) {
        view.Toolbar()->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), view.Scene());
        return TRUE;
      }
      return FALSE;
    case WM_DPICHANGED:
      // The overlay spans monitors of any scaling and keeps the bounds it
      // was given: resizing to the suggested rectangle would shrink it.
      return 0;
    case WM_CLOSE:
      // Alt+F4 ends the overlay through its own way out, so that the frozen
      // screen goes and the modal loop sees it unloaded.
      overlay.Edit([](OverlaySession& s) { return s.Close(); });
      if (!overlay.Unloaded()) overlay.Close();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK OverlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* parts = AttachedObject<OverlayWindowParts>(window, message, lParam);
  return GuardedCall(parts ? parts->log : nullptr, "overlay", window, message, wParam, lParam,
                     [&] { return OverlayMessage(parts, window, message, wParam, lParam); });
}

// Destroys the window; its messages no longer reach the parts.
struct OverlayWindowTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static bool Release(HWND window) {
    if (GetCapture() == window) ReleaseCapture();
    ReleaseAttachedObject(window);
    return DestroyWindow(window) != FALSE;
  }
};
using OwnedOverlayWindow = OwnedHandle<OverlayWindowTraits>;

// The view and the logic of one opening, handed the window's messages while
// they live and no longer before they go.
class AttachedOpening {
 public:
  AttachedOpening(OverlayWindowParts& parts, Win32OverlayView& view, OverlayPresenter& overlay)
      : parts_(parts) {
    parts_.view = &view;
    parts_.overlay = &overlay;
  }
  AttachedOpening(const AttachedOpening&) = delete;
  AttachedOpening& operator=(const AttachedOpening&) = delete;
  ~AttachedOpening() {
    parts_.overlay = nullptr;
    parts_.view = nullptr;
  }

 private:
  OverlayWindowParts& parts_;
};

void SetTakesFocus(HWND window, bool takesFocus) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE,
                    takesFocus ? (style & ~WS_EX_NOACTIVATE) : (style | WS_EX_NOACTIVATE));
}

}  // namespace

struct OverlayWindow::Kept {
  explicit Kept(Win32Desktop& d) : desktop(d) {
    parts.log = &desktop;
    parts.keeping = &keeping;
  }

  // Made hidden at the parking place, without a taskbar button, never
  // activated until an opening lets it be.
  bool Make() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterWindowClassOnce(instance, kOverlayClass, OverlayProc, CS_DBLCLKS, nullptr, nullptr,
                                 LoadCursorW(nullptr, IDC_CROSS))) {
      desktop.Log("overlay: the window class could not be registered: " + LastErrorText());
      return false;
    }
    const PixelRect place = keeping.ParkingPlace();
    window = OwnedOverlayWindow(CreateWindowExW(
        WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kOverlayClass, kOverlayCaption, WS_POPUP, place.x,
        place.y, place.w, place.h, nullptr, nullptr, instance, &parts));
    if (!window) {
      desktop.Log("overlay: the window could not be made: " + LastErrorText());
      return false;
    }
    return true;
  }

  // Hidden first, which gives the focus back to the window under it, then
  // shrunk to nothing beside the monitors: the system keeps no pixels of
  // the last capture for it, so that showing it again cannot flash them.
  void Park() {
    const HWND hwnd = window.get();
    parts.movingItself = true;
    if (GetCapture() == hwnd) ReleaseCapture();
    ShowWindow(hwnd, SW_HIDE);
    SetTakesFocus(hwnd, false);
    const PixelRect place = keeping.ParkingPlace();
    SetWindowPos(hwnd, HWND_BOTTOM, place.x, place.y, place.w, place.h,
                 SWP_NOACTIVATE | SWP_NOREDRAW);
    parts.movingItself = false;
  }

  // Carries out a step of the rules; false when there is no window to use.
  bool Apply(KeptWindowStep step) {
    switch (step) {
      case KeptWindowStep::Remake:
        window.Reset();
        [[fallthrough]];
      case KeptWindowStep::Make:
        if (!Make()) {
          keeping.Lost();
          return false;
        }
        if (keeping.State() == KeptWindowState::Idle) Park();
        return true;
      case KeptWindowStep::Park:
        Park();
        return true;
      case KeptWindowStep::Withdraw:
        ShowWindow(window.get(), SW_HIDE);
        return true;
      case KeptWindowStep::Reuse:
      case KeptWindowStep::Nothing:
        break;
    }
    return static_cast<bool>(window);
  }

  // The next opening's dimmed copies, whose thread is made between
  // openings rather than in one.
  void MakeDimmerAhead() {
    if (dimmer) return;
    try {
      dimmer = std::make_unique<DimmedPictures>();
    } catch (const std::bad_alloc&) {
      // The opening makes its own.
    }
  }

  Win32Desktop& desktop;
  KeptOverlayWindow keeping;
  OverlayWindowParts parts;
  OwnedOverlayWindow window;
  std::unique_ptr<DimmedPictures> dimmer;
};

OverlayWindow::OverlayWindow(Win32Desktop& desktop) : kept_(std::make_unique<Kept>(desktop)) {}

OverlayWindow::~OverlayWindow() = default;

void OverlayWindow::Prepare() {
  kept_->Apply(kept_->keeping.Prepare(DisplayLayout::Of(kept_->desktop)));
  kept_->MakeDimmerAhead();
}

void OverlayWindow::Run(ProgramState& state, OpenOverlay& open, PinWindows& pins,
                        TextWindows& texts, RecordingWindows& recorder) {
  Kept& kept = *kept_;
  if (kept.window && !IsWindow(kept.window.get())) {
    // Destroyed behind the program's back: made anew.
    kept.window.Release();
    kept.keeping.Lost();
  }
  const KeptWindowStep step = kept.keeping.Open(DisplayLayout::Of(kept.desktop));
  if (step == KeptWindowStep::Nothing) return;
  if (!kept.Apply(step)) return;
  const HWND window = kept.window.get();

  std::optional<PixelRect> longCapture;
  try {
    Win32OverlayView view(window, kept.desktop, std::move(kept.dimmer));
    OverlayPresenter overlay(state, kept.desktop, view, &pins, &open, &texts, &recorder);
    const AttachedOpening attached(kept.parts, view, overlay);
    // The windows under the overlay are listed while the screen is copied,
    // before it shows and takes the focus, so that its first frame is the
    // frozen screen dimmed around the window under the pointer.
    overlay.Load(WindowListing::WhileCopying);
    view.Reveal();
    SetTakesFocus(window, true);
    SetForegroundWindow(window);

    // Shown modally: the program's other windows keep receiving their
    // messages (hotkeys among them) until the overlay is done.
    RunModalLoop(view.Unloaded());
    longCapture = overlay.LongCaptureAsked();
  } catch (...) {
    // A window left in an unknown state is not kept.
    kept.window.Reset();
    kept.keeping.Lost();
    throw;
  }
  kept.Apply(kept.keeping.Close());
  kept.MakeDimmerAhead();
  // The long capture runs once the overlay and everything it held are gone.
  if (longCapture) RunLongCapture(kept.desktop, *longCapture, pins);
}

}  // namespace morrowlin::win32
