// SPDX-License-Identifier: MIT
#include "app/win32/long_result_window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/win32/window_support.h"
#include "capture/long/long_windows.h"
#include "capture/picture/picture_output.h"
#include "core/bitmap_file.h"
#include "core/fixed_names.h"
#include "core/ui_texts.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/dpi.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// How the result's lines in the log start.
constexpr const char* kLongLog = "long capture";
// Ids of the four buttons, returned in WM_COMMAND's low word.
constexpr int kSaveId = 201;
constexpr int kCopyId = 202;
constexpr int kPinId = 203;
constexpr int kCancelId = 204;
// The button row at 96 dots per inch.
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 26;
constexpr int kPadding = 6;
// The grey that fills the view around and below the picture.
constexpr COLORREF kBackground = RGB(0x60, 0x60, 0x60);

struct WindowTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static bool Release(Handle window) { return DestroyWindow(window) != FALSE; }
};
using OwnedWindow = OwnedHandle<WindowTraits>;

// State of the result window, reached by its procedure through the creation data. rows points into
// picture's bitmap file, and header describes those rows for StretchDIBits.
struct LongResult {
  Win32Desktop* desktop = nullptr;
  PinWindows* pins = nullptr;
  Picture picture;
  Point pinAt;
  // The picture's rows as the system reads them (the file's rows).
  const std::uint8_t* rows = nullptr;
  BITMAPINFOHEADER header{};
  // Shown pixels per picture pixel.
  double scale = 1.0;
  int shownWidth = 0;
  int shownHeight = 0;
  int viewHeight = 0;
  // top runs from 0 to at most shownHeight − viewHeight, in scaled pixels.
  int top = 0;  // of the scaled picture, at the view's top
  bool done = false;

  // The warning box is owned by the result window, so it stays above it.
  void Tell(HWND window, const char* text) {
    desktop->ShowMessageBox(Raw(window), text, kPromptTitle, os::MbOk | os::MbIconWarning);
  }

  void Carry(HWND window, LongResultCommand command) {
    switch (command) {
      case LongResultCommand::Save: {
        // A saved picture is opened and the window closes. A cancelled dialog or a failure keeps
        // the window open, so the user can save again, copy or pin.
        const PictureSaveOutcome saved = SavePicture(*desktop, Raw(window), picture, kLongLog);
        switch (saved.result) {
          case PictureSaveResult::Saved:
            OpenSavedPicture(*desktop, saved.file, kLongLog);
            done = true;
            break;
          case PictureSaveResult::Cancelled:
            break;
          case PictureSaveResult::NameTooLong:
            Tell(window, kFileNameTooLongText);
            break;
          case PictureSaveResult::NotSaved:
            Tell(window, kFileNotSavedText);
            break;
        }
        return;
      }
      case LongResultCommand::Copy:
        // If another program holds the clipboard, the window stays open after the warning.
        if (CopyPicture(*desktop, Raw(window), picture, kLongLog) == ClipboardOutcome::NotPut) {
          Tell(window, kClipboardHeldText);
          return;
        }
        done = true;
        return;
      case LongResultCommand::Pin:
        // The pin takes the picture away; done closes the window right after.
        pins->Open(std::move(picture), pinAt);
        done = true;
        return;
      case LongResultCommand::Cancel:
        done = true;
        return;
      // Keys that map to no command do nothing.
      case LongResultCommand::None:
        return;
    }
  }

  void Paint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // Centres the picture across the client; a picture wider than the client starts at 0.
    const int left = std::max(0, (static_cast<int>(client.right) - shownWidth) / 2);
    // What the view shows, in the picture's rows.
    const int firstRow = static_cast<int>(std::floor(top / scale));
    const int rows = std::min(static_cast<int>(std::ceil(viewHeight / scale)) + 1,
                              static_cast<int>(header.biHeight) - firstRow);
    // HALFTONE gives smoother downscaling; the brush origin is set after it because this mode uses
    // it.
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // A bottom-up bitmap's rows are counted from its bottom.
    StretchDIBits(dc, left, static_cast<int>(std::lround(firstRow * scale)) - top, shownWidth,
                  static_cast<int>(std::lround(rows * scale)), 0, header.biHeight - firstRow - rows,
                  header.biWidth, rows, rows ? this->rows : nullptr,
                  reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
    // Around the picture and below it, down to the buttons.
    const GdiObject<HBRUSH> brush(CreateSolidBrush(kBackground));
    // These are the left and right margins and the part of the view below the picture's end, seen
    // once scrolled to the bottom. Empty rectangles are skipped below.
    const RECT sides[] = {{0, 0, left, viewHeight},
                          {left + shownWidth, 0, client.right, viewHeight},
                          {0, std::min(viewHeight, shownHeight - top), client.right, viewHeight}};
    for (const RECT& side : sides) {
      if (side.right > side.left && side.bottom > side.top) FillRect(dc, &side, brush.get());
    }
    EndPaint(window, &paint);
  }

  static constexpr const char* kMessagesOf = kLongLog;
  Diagnostics* MessageLog() const { return desktop; }
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT:
        Paint(window);
        return 0;
      case WM_MOUSEWHEEL: {
        // Redraws only when the wheel actually moved the view. Only the view's strip is
        // invalidated, as wide as any client, so the buttons are not repainted. The background is
        // not erased because Paint covers the whole view.
        const int moved =
            LongResultScrolled(top, GET_WHEEL_DELTA_WPARAM(wParam), shownHeight, viewHeight);
        if (moved != top) {
          top = moved;
          const RECT view{0, 0, 1 << 15, viewHeight};
          InvalidateRect(window, &view, FALSE);
        }
        return 0;
      }
      case WM_KEYDOWN:
        // A key becomes a command together with the modifiers held at that moment.
        Carry(window, LongResultCommandFor(static_cast<int>(wParam), HeldModifiers()));
        return 0;
      case WM_COMMAND: {
        // Only clicks are handled; other notifications go to the default handling.
        if (HIWORD(wParam) != BN_CLICKED) break;
        SetFocus(window);  // the keys come back to the window
        switch (LOWORD(wParam)) {
          case kSaveId:
            Carry(window, LongResultCommand::Save);
            return 0;
          case kCopyId:
            Carry(window, LongResultCommand::Copy);
            return 0;
          case kPinId:
            Carry(window, LongResultCommand::Pin);
            return 0;
          case kCancelId:
            Carry(window, LongResultCommand::Cancel);
            return 0;
          default:
            break;
        }
        break;
      }
      case WM_CLOSE:
        // Closing the window keeps nothing, like Cancel.
        done = true;
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

// The work area of the monitor the region lies on most.
RECT WorkAreaOf(const PixelRect& region) {
  const RECT r{region.x, region.y, region.x + region.w, region.y + region.h};
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // The nearest monitor is taken even if the region lies on none. rcWork leaves out the taskbar.
  GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

}  // namespace

void RunLongResult(Win32Desktop& desktop, PixelStrips strips, const PixelRect& region,
                   PinWindows& pins) {
  LongResult result;
  result.desktop = &desktop;
  result.pins = &pins;
  // A pin opens where the captured region's top-left was.
  result.pinAt = {region.x, region.y};
  {
    // One bitmap file, the program's picture; the strips go as soon as it
    // is made, so that the picture is not held twice while it is shown.
    std::optional<std::vector<std::uint8_t>> file = BitmapFileFromStrips(strips);
    const PixelSize size{strips.Width(), strips.Height()};
    // The strips are freed here, whether or not the file was made.
    strips = PixelStrips{};
    if (!file) {
      desktop.Log("long capture: no memory for the picture of " + std::to_string(size.width) + "x" +
                  std::to_string(size.height));
      desktop.ShowMessageBox(0, kLongCaptureNoMemoryText, kPromptTitle,
                             os::MbOk | os::MbIconWarning);
      return;
    }
    result.picture = Picture{std::move(*file), size};
  }
  const auto rows = ReadBitmapRows(result.picture.bitmapFile);
  // If the file's rows cannot be read, nothing is shown.
  if (!rows) return;
  result.rows = rows->stored;
  result.header = BITMAPINFOHEADER{};
  result.header.biSize = sizeof(BITMAPINFOHEADER);
  result.header.biWidth = rows->width;
  result.header.biHeight = rows->height;
  result.header.biPlanes = 1;
  // A positive biHeight means the rows are stored bottom-up, which Paint relies on when it picks
  // source rows.
  result.header.biBitCount = 24;
  result.header.biCompression = BI_RGB;

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClassOnce(instance, kLongResultClass, ObjectWindowProc<LongResult>, 0, nullptr,
                               GetSysColorBrush(COLOR_BTNFACE), LoadCursorW(nullptr, IDC_ARROW))) {
    desktop.Log("long capture: the result's window class could not be registered: " +
                LastErrorText());
    return;
  }
  const RECT work = WorkAreaOf(region);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The frame's size, from an empty client.
  RECT frame{0, 0, 0, 0};
  // Adjusting an empty rectangle makes left and top negative and right and bottom positive, so the
  // differences give the frame's total width and height.
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  // Uses the dpi of the monitor at the work area's top-left, which is the monitor chosen by
  // WorkAreaOf.
  const int dpi =
      MonitorDpi(MonitorFromPoint(POINT{work.left, work.top}, MONITOR_DEFAULTTOPRIMARY));
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, kDefaultDpi); };
  // The row is one button high, plus a padding above and below. The buttons span four widths and
  // five paddings.
  const int buttonRow = scaled(kButtonHeight) + 2 * scaled(kPadding);
  const int buttonsWidth = 4 * scaled(kButtonWidth) + 5 * scaled(kPadding);
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  // At least one pixel, even on a work area smaller than the frame and buttons.
  result.viewHeight = std::max(1, workHeight - frameHeight - buttonRow);
  result.scale =
      LongResultScale(result.picture.size, PixelSize{workWidth - frameWidth, result.viewHeight});
  result.shownWidth =
      std::max(1, static_cast<int>(std::lround(result.picture.size.width * result.scale)));
  result.shownHeight = static_cast<int>(std::lround(result.picture.size.height * result.scale));
  // A picture shorter than the space available gets a view just as tall, with nothing left to
  // scroll.
  result.viewHeight = std::min(result.viewHeight, result.shownHeight);
  // The client is as wide as the picture or the button row, whichever is wider.
  const int clientWidth = std::max(result.shownWidth, buttonsWidth);
  const int width = clientWidth + frameWidth;
  const int height = result.viewHeight + buttonRow + frameHeight;

  // Centred in the work area.
  OwnedWindow window(
      CreateWindowExW(WS_EX_TOPMOST, kLongResultClass, Utf8ToWide(kLongResultTitle).c_str(), style,
                      work.left + (workWidth - width) / 2, work.top + (workHeight - height) / 2,
                      width, height, nullptr, nullptr, instance, &result));
  if (!window) {
    desktop.Log("long capture: the result window could not be made: " + LastErrorText());
    return;
  }
  const GdiObject<HFONT> font = MessageFont(dpi);
  const char* names[] = {kToolbarSaveName, kToolbarCopyName, kToolbarPinName, kToolbarCancelName};
  const int ids[] = {kSaveId, kCopyId, kPinId, kCancelId};
  // Centres the row of buttons. When the row is wider than the picture, this is just one padding.
  int x = (clientWidth - buttonsWidth) / 2 + scaled(kPadding);
  for (int i = 0; i < 4; ++i) {
    const HWND button = CreateWindowExW(
        0, L"BUTTON", Utf8ToWide(names[i]).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x,
        result.viewHeight + scaled(kPadding), scaled(kButtonWidth), scaled(kButtonHeight),
        window.get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids[i])), instance, nullptr);
    if (button) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    x += scaled(kButtonWidth) + scaled(kPadding);
  }
  // Brought to the front with the focus, so the keys handled in WM_KEYDOWN reach it.
  ShowWindow(window.get(), SW_SHOW);
  SetForegroundWindow(window.get());
  SetFocus(window.get());
  // Runs until done is set; the window is then destroyed before the result it points to, since it
  // was declared later.
  RunModalLoop(result.done);
}

}  // namespace morrowlin::win32
