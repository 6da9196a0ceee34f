// SPDX-License-Identifier: MIT
#include "app/win32/pin_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "app/win32/window_support.h"
#include "capture/picture/picture_output.h"
#include "capture/pin/pin.h"
#include "core/bitmap_file.h"
#include "core/fixed_names.h"
#include "core/input_state.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "shell/pin_presenter.h"

namespace morrowlin::win32 {

namespace {

// How a pin's lines in the log start.
constexpr const char* kPinLog = "pin";

// Turns a mouse message's client coordinates, packed as signed values in lParam, into screen
// coordinates, because the Pin model works in screen points; for example, a click at client (10,
// 20) in a client area whose origin is at (300, 400) gives (310, 420).
Point ScreenPointOf(HWND window, LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window, &at);
  return {at.x, at.y};
}

// Keeps only the left and right button bits of a mouse message's key state, as the model's button
// flags; Ctrl, Shift and the middle button are dropped.
int ButtonsOf(WPARAM wParam) {
  return ((wParam & MK_LBUTTON) != 0 ? kLeftButton : 0) |
         ((wParam & MK_RBUTTON) != 0 ? kRightButton : 0);
}

}  // namespace

// Its address is handed to CreateWindowExW as the creation parameter, and the class procedure is
// ObjectWindowProc<PinWindow>, so each pin's messages reach its own record.
struct Win32PinWindows::PinWindow {
  PinWindow(Win32PinWindows& owner, Pin model)
      : owner(owner), log(&owner.roles_.Get<Diagnostics>()), pin(std::move(model)) {}

  Win32PinWindows& owner;
  Diagnostics* log;
  Pin pin;
  HWND window = nullptr;
  // Owned brush in the edge colour; Paint fills the whole client area with it before drawing the
  // picture inside.
  GdiObject<HBRUSH> edge{nullptr};

  void Apply(const PinReaction& reaction);
  void Paint();
  void ShowMenu();
  static constexpr const char* kMessagesOf = "pin";
  Diagnostics* MessageLog() const { return log; }
  LRESULT OnMessage(HWND from, UINT message, WPARAM wParam, LPARAM lParam);
};

// Carries out a model reaction: first the place and opacity changes it flags, then at most one
// action. A place change resizes and moves the window without changing its z-order or activating
// it, then repaints without erasing.
void Win32PinWindows::PinWindow::Apply(const PinReaction& reaction) {
  if ((reaction.changed & kPinPlacePart) != 0) {
    const PixelRect at = pin.WindowBounds();
    SetWindowPos(window, nullptr, at.x, at.y, at.w, at.h, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
  }
  if ((reaction.changed & kPinOpacityPart) != 0) {
    SetLayeredWindowAttributes(window, 0, pin.OpacityAlpha(), LWA_ALPHA);
  }
  // The copy and save helpers receive the window as the platform-neutral handle, presumably as the
  // owner of any dialog or message.
  const WindowHandle handle = reinterpret_cast<WindowHandle>(window);
  switch (reaction.action) {
    case PinAction::ShowMenu:
      ShowMenu();
      return;
    case PinAction::Copy:
      TellPinCopy(owner.roles_, handle, CopyPicture(owner.roles_, handle, pin.Held(), kPinLog));
      return;
    case PinAction::Save:
      TellPinSave(owner.tray_, owner.roles_, handle,
                  SavePicture(owner.roles_, handle, pin.Held(), kPinLog));
      return;
    // The record stays in the owner's list with its window cleared by WM_NCDESTROY until a later
    // Open drops it.
    case PinAction::Close:
      DestroyWindow(window);
      return;
    // This destroys the current window too, from inside its own procedure; the record survives
    // because CloseAll erases nothing.
    case PinAction::CloseAll:
      owner.CloseAll();
      return;
    case PinAction::ReadText:
      // With no text windows set, or when opening fails, the request is only logged.
      if (!owner.texts_ || !owner.texts_->Open(pin.Held(), pin.WindowBounds())) {
        log->Log("pin: no 文字识别 window could be opened");
      }
      return;
    case PinAction::None:
      return;
  }
}

void Win32PinWindows::PinWindow::ShowMenu() {
  const OwnedMenu menu(CreatePopupMenu());
  if (!menu.get()) {
    owner.roles_.Get<Diagnostics>().Log("pin: the menu could not be made: " + LastErrorText());
    return;
  }
  // Menu ids from 1: 0 is a dismissed menu.
  for (const PinMenuItem& item : kPinMenu) {
    // Each command is stored as its value plus one; for example, command 0 gets id 1.
    AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(item.command) + 1,
                Utf8ToWide(item.text).c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  // The menu's window must be in front for the menu to close when clicked
  // away from.
  SetForegroundWindow(window);
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; it returns 0
  // when the menu is dismissed, so the range check below turns the id back into a command or
  // ignores it.
  const int chosen = static_cast<int>(TrackPopupMenu(
      menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr));
  if (chosen > 0 && chosen <= static_cast<int>(kPinMenu.size())) {
    Apply(pin.Command(static_cast<PinCommand>(chosen - 1)));
  }
}

// The held picture is a bitmap file in memory: the file header, then a BITMAPINFO, then pixels
// from kBitmapHeadersSize onwards. With nothing past the headers, only the edge colour is drawn.
void Win32PinWindows::PinWindow::Paint() {
  const PaintSession paint(window);
  if (!paint.dc()) return;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(paint.dc(), &client, edge.get());
  const std::vector<std::uint8_t>& file = pin.Held().bitmapFile;
  if (file.size() <= kBitmapHeadersSize) return;
  const PixelRect picture = pin.PictureBounds();
  const PixelSize size = pin.Held().size;
  // Smooth when reduced, so that text stays readable; each pixel a sharp
  // square when enlarged.
  SetStretchBltMode(paint.dc(), pin.Scaling() == PinScaling::Smooth ? HALFTONE : COLORONCOLOR);
  // GDI needs the brush origin set again after choosing HALFTONE.
  SetBrushOrgEx(paint.dc(), 0, 0, nullptr);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + kFileHeaderSize);
  // The picture is drawn inset by the edge width on both axes, scaled from its full pixel size to
  // the pin's current picture size.
  StretchDIBits(paint.dc(), kPinEdgeWidth, kPinEdgeWidth, picture.w, picture.h, 0, 0, size.width,
                size.height, file.data() + kBitmapHeadersSize, info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT Win32PinWindows::PinWindow::OnMessage(HWND from, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // Clearing the handle here is what lets Count and CloseAll skip this pin and ForgetClosed drop
  // its record.
  if (message == WM_NCDESTROY) {
    window = nullptr;
    return DefWindowProcW(from, message, wParam, lParam);
  }
  // The messages of the creation arrive before CreateWindowExW returns.
  window = from;
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    // Capture keeps moves and the release coming to this window while a drag leaves it.
    case WM_LBUTTONDOWN:
      SetCapture(window);
      Apply(pin.Press(kLeftButton, ScreenPointOf(window, lParam)));
      return 0;
    case WM_MOUSEMOVE:
      Apply(pin.Move(ButtonsOf(wParam), ScreenPointOf(window, lParam)));
      return 0;
    case WM_LBUTTONUP: {
      const Point at = ScreenPointOf(window, lParam);
      ReleaseCapture();
      Apply(pin.Release(kLeftButton, at));
      return 0;
    }
    case WM_RBUTTONUP:
      Apply(pin.Release(kRightButton, ScreenPointOf(window, lParam)));
      return 0;
    case WM_LBUTTONDBLCLK:
      Apply(pin.DoubleClick(ScreenPointOf(window, lParam)));
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel's point is on the screen already.
      const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int modifiers = (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0 ? kCtrlHeld : 0;
      Apply(pin.Wheel(GET_WHEEL_DELTA_WPARAM(wParam), modifiers, at));
      return 0;
    }
    case WM_KEYDOWN:
      Apply(pin.KeyDown(static_cast<int>(wParam), HeldModifiers()));
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

Win32PinWindows::Win32PinWindows(PinRoles roles, const TrayState& tray)
    : roles_(roles), tray_(tray) {}

Win32PinWindows::~Win32PinWindows() { CloseAll(); }

bool Win32PinWindows::Open(Picture picture, Point topLeft) {
  ForgetClosed();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
  if (!RegisterWindowClassOnce(instance, kPinClass, ObjectWindowProc<PinWindow>, CS_DBLCLKS,
                               nullptr, nullptr, LoadCursorW(nullptr, IDC_SIZEALL))) {
    roles_.Get<Diagnostics>().Log("pin: the window class could not be registered: " +
                                  LastErrorText());
    return false;
  }
  // Held on the heap so the address given to the window stays fixed as the vector grows.
  auto record = std::make_unique<PinWindow>(*this, Pin(std::move(picture), topLeft));
  record->edge = GdiObject<HBRUSH>(
      CreateSolidBrush(RGB(kPinEdgeColour.red, kPinEdgeColour.green, kPinEdgeColour.blue)));
  const PixelRect at = record->pin.WindowBounds();
  // Topmost and without a taskbar button; layered for its opacity.
  const HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, kPinClass,
                                      Utf8ToWide(kPinWindowTitle).c_str(), WS_POPUP, at.x, at.y,
                                      at.w, at.h, nullptr, nullptr, instance, record.get());
  // On failure the record is freed at return and never enters the list.
  if (!window) {
    roles_.Get<Diagnostics>().Log("pin: the window could not be made: " + LastErrorText());
    return false;
  }
  record->window = window;
  // A layered window stays invisible until its attributes are set, so this comes before
  // ShowWindow.
  SetLayeredWindowAttributes(window, 0, record->pin.OpacityAlpha(), LWA_ALPHA);
  windows_.push_back(std::move(record));
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  return true;
}

// Only windows not yet destroyed count; records waiting for ForgetClosed do not.
std::size_t Win32PinWindows::Count() const {
  return static_cast<std::size_t>(std::count_if(
      windows_.begin(), windows_.end(), [](const auto& pin) { return pin->window != nullptr; }));
}

// Records are left in place; ForgetClosed, at the next Open, removes them, and the destructor
// frees them with the vector.
void Win32PinWindows::CloseAll() {
  // Each destroyed window clears its handle in the record as it goes.
  for (const auto& pin : windows_) {
    if (pin->window) DestroyWindow(pin->window);
  }
}

// Erase-remove: keeps the live records in their order and drops those whose window was cleared.
void Win32PinWindows::ForgetClosed() {
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                [](const auto& pin) { return pin->window == nullptr; }),
                 windows_.end());
}

}  // namespace morrowlin::win32
