// The handles, values and records that cross the boundary between the
// program's logic and the operating system, shared by every role of the
// desktop (see platform/desktop.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace morrowlin {

using WindowHandle = std::uintptr_t;
using ProcedureHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;
using GdiHandle = std::uintptr_t;  // device contexts, bitmaps and other GDI objects
using MenuHandle = std::uintptr_t;
using MessageResult = std::intptr_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

// Values of the system the program passes or receives. They are spelled in
// this program's style because windows.h defines the system's own spellings
// as macros.
namespace os {
constexpr std::uint32_t WmMouseMove = 0x200;
constexpr std::uint32_t WmRButtonDown = 0x204;
constexpr std::uint32_t WmHotkey = 0x312;
constexpr std::uint32_t NimAdd = 0;
constexpr std::uint32_t NimModify = 1;
constexpr std::uint32_t NimDelete = 2;
constexpr int GwlWndProc = -4;
constexpr std::uint32_t ModAlt = 1;
constexpr std::uint32_t ModControl = 2;
constexpr std::uint32_t ModShift = 4;
constexpr std::uint32_t DibRgbColors = 0;
constexpr std::uint32_t SrcCopy = 0xCC0020;
constexpr WindowHandle HwndTopmost = static_cast<WindowHandle>(-1);
constexpr WindowHandle HwndNoTopmost = static_cast<WindowHandle>(-2);
constexpr std::uint32_t SwpNoMoveNoSize = 3;
constexpr std::uint32_t TpmReturnCmdNoNotify = 0x180;
constexpr int SwShowNormal = 1;
constexpr std::uint32_t MbOk = 0;
constexpr std::uint32_t MbOkCancel = 1;
constexpr std::uint32_t MbYesNoCancel = 3;
constexpr std::uint32_t MbIconWarning = 0x30;
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;
}  // namespace os

// The notification-icon record (NOTIFYICONDATA in its original 88-byte form
// on 32-bit Windows). szTip holds bytes in the system code page.
constexpr std::uint32_t kTrayRecordSize = 88;
// NIF_MESSAGE | NIF_ICON | NIF_TIP: callback message, icon and tip are valid.
constexpr std::uint32_t kTrayMessageIconTip = 7;
struct TrayIconRecord {
  std::uint32_t cbSize = kTrayRecordSize;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = kTrayMessageIconTip;
  std::uint32_t uCallbackMessage = os::WmMouseMove;  // arrives as the mouse-move message
  IconHandle hIcon = 0;
  std::array<char, 64> szTip{};
};

// BITMAPINFOHEADER, 40 bytes in the file.
constexpr std::uint32_t kBitmapInfoHeaderBytes = 40;
struct BitmapInfoHeader {
  std::uint32_t biSize = kBitmapInfoHeaderBytes;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // positive: rows bottom-up
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 24;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle of pixels: its top-left corner and its size.
struct PixelRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The resolution of a display that is not scaled: 96 dots per inch.
constexpr int kDefaultDpi = 96;

// One monitor of the desktop, in desktop coordinates (the primary monitor's
// top-left is 0, 0; monitors left of or above it have negative ones).
struct MonitorInfo {
  PixelRect bounds;
  int dpi = kDefaultDpi;
  bool primary = false;
  friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A message that reaches a window whose procedure was replaced by the
// program's hook.
using MessageHandler = std::function<MessageResult(WindowHandle, std::uint32_t, WParam, LParam)>;

}  // namespace morrowlin
