// The boundary between the program's logic and the operating system.
//
// Everything the shell, settings and capture code needs from Windows goes
// through this interface: the Win32 calls with the values and records the
// program passes, and the window-toolkit services the forms use. The real
// implementation lives in platform/win32, a simulated desktop for the tests in
// platform/sim.
//
// Strings are UTF-8 on this side. The Windows implementation converts them to
// the system code page for the ANSI entry points and to UTF-16 elsewhere.
// Paths use "\" as the separator, as the program builds them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"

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
constexpr std::uint32_t WmHotkey = 0x312;
constexpr std::uint32_t NimAdd = 0;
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
constexpr std::uint32_t MbOkCancel = 1;
constexpr std::uint32_t MbYesNoCancel = 3;
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;
}  // namespace os

// The notification-icon record (NOTIFYICONDATA in its original 88-byte form
// on 32-bit Windows). szTip holds bytes in the system code page.
struct TrayIconRecord {
  std::uint32_t cbSize = 88;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 7;              // callback message, icon and tip are valid
  std::uint32_t uCallbackMessage = 512;  // arrives as the mouse-move message
  IconHandle hIcon = 0;
  std::array<char, 64> szTip{};
};

// BITMAPINFOHEADER, 40 bytes in the file.
struct BitmapInfoHeader {
  std::uint32_t biSize = 40;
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
};

struct PixelSize {
  int width = 0;
  int height = 0;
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
using MessageHandler =
    std::function<MessageResult(WindowHandle, std::uint32_t, WParam, LParam)>;

class Desktop : public Keyboard {
 public:
  virtual ~Desktop() = default;

  // --- Notification area ---------------------------------------------------
  // Non-zero (true) on success.
  virtual bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) = 0;

  // --- Window procedure replacement ----------------------------------------
  // The procedure address that routes a window's messages to `handler`, to be
  // installed with SetWindowLongA. One handler at a time; a second call
  // replaces the first.
  virtual ProcedureHandle HookProcedure(MessageHandler handler) = 0;
  // SetWindowLongA(window, GWL_WNDPROC, procedure): the previous procedure.
  virtual ProcedureHandle SetWindowLongA(WindowHandle window, int index,
                                         ProcedureHandle procedure) = 0;
  virtual MessageResult CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                        std::uint32_t message, WParam wParam,
                                        LParam lParam) = 0;

  // --- Global hotkeys -------------------------------------------------------
  virtual bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                              std::uint32_t virtualKey) = 0;
  virtual bool UnregisterHotKey(WindowHandle window, int id) = 0;

  // --- Profile (INI) files --------------------------------------------------
  // What GetPrivateProfileStringA leaves in a buffer of `bufferLength` bytes,
  // up to its first NUL: the value, or `defaultValue` when the key or the
  // file is missing, cut to bufferLength - 1 bytes.
  virtual std::string GetPrivateProfileStringA(const std::string& section,
                                               const std::string& key,
                                               const std::string& defaultValue,
                                               std::uint32_t bufferLength,
                                               const std::string& file) = 0;
  virtual bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value,
                                          const std::string& file) = 0;

  // --- GDI --------------------------------------------------------------------
  virtual GdiHandle GetDC(WindowHandle window) = 0;  // window 0: the screen
  virtual int ReleaseDC(WindowHandle window, GdiHandle dc) = 0;
  virtual GdiHandle CreateCompatibleDC(GdiHandle dc) = 0;
  // A device-independent bitmap; `bits` receives the address of its pixels.
  virtual GdiHandle CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                     std::uint32_t usage, void** bits) = 0;
  virtual GdiHandle SelectObject(GdiHandle dc, GdiHandle object) = 0;
  virtual bool BitBlt(GdiHandle destination, int x, int y, int width, int height,
                      GdiHandle source, int sourceX, int sourceY, std::uint32_t rop) = 0;
  virtual bool DeleteObject(GdiHandle object) = 0;
  virtual bool DeleteDC(GdiHandle dc) = 0;

  // --- Popup menus ----------------------------------------------------------------
  virtual Point GetCursorPos() = 0;  // in screen pixels
  virtual MenuHandle CreatePopupMenu() = 0;
  // AppendMenu with a text item.
  virtual bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                           const std::string& text) = 0;
  // Blocks until the menu closes; with TPM_RETURNCMD the chosen command, 0
  // when none.
  virtual int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                             WindowHandle window) = 0;
  virtual bool DestroyMenu(MenuHandle menu) = 0;

  // --- Windows ------------------------------------------------------------------
  virtual bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx,
                            int cy, std::uint32_t flags) = 0;
  // Opens a file in the program associated with its type (ShellExecute with
  // no owner, no verb, no parameters, no directory, SW_SHOWNORMAL).
  virtual void ShellExecuteOpen(const std::string& file) = 0;

  // --- Toolkit services ---------------------------------------------------------
  // The screen's size in true pixels (the program is DPI-aware).
  virtual PixelSize ScreenPixels() = 0;
  // A modal message box; the button pressed (os::IdYes, ...).
  virtual int ShowMessageBox(WindowHandle owner, const std::string& text,
                             const std::string& title, std::uint32_t type) = 0;
  // The save-file dialog with a filter such as "Pictures|*.bmp"; the chosen
  // name, empty when the dialog was cancelled. No default extension.
  virtual std::string ShowSaveDialog(WindowHandle owner, const std::string& filter) = 0;
  // Empties the clipboard and puts the bitmap (a whole bitmap file's bytes)
  // on it. False when the clipboard cannot be had (another program holds it).
  virtual bool PutBitmapOnClipboard(WindowHandle owner,
                                    const std::vector<std::uint8_t>& bitmapFile) = 0;
  // Dispatches the events waiting in the queue, then returns.
  virtual void ProcessPendingEvents() = 0;
  // The directory of the executable, without a trailing backslash.
  virtual std::string ApplicationDirectory() = 0;
  virtual LocalTime Now() = 0;
  // Makes one directory level; false when it exists already or cannot be made.
  virtual bool MakeDirectory(const std::string& path) = 0;
  virtual bool PathExists(const std::string& path) = 0;
  // Writes the whole file or nothing: on any failure no file of that name is
  // left changed or half-written. Replaces an existing file.
  virtual bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  // Ends the program at once; windows are destroyed without further events.
  virtual void EndProgram() = 0;
};

}  // namespace morrowlin
