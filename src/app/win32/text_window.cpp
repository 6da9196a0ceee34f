// SPDX-License-Identifier: MIT
#include "app/win32/text_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/win32/window_support.h"
#include "capture/text/text_result.h"
#include "core/fixed_names.h"
#include "core/ui_texts.h"
#include "platform/win32/dpi.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "shell/notices.h"

namespace morrowlin::win32 {

namespace {

// Told by the worker that the reading is in.
constexpr UINT kReadingInMessage = WM_APP + 1;
// Each id is given to its control as the HMENU of CreateWindowExW. It comes back as LOWORD(wParam)
// of WM_COMMAND, and OnMessage dispatches on it there.
constexpr int kEditId = 100;
constexpr int kCopyId = 101;
constexpr int kCloseId = 102;
// The controls' sizes at 96 dpi.
constexpr int kMargin = 8;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

// Converts a length given at kDefaultDpi to `dpi`, rounding with MulDiv; if kDefaultDpi is 96, the
// 8-pixel margin becomes 12 at 144 dpi.
int Scaled(int length, int dpi) { return MulDiv(length, dpi, kDefaultDpi); }

// The edit box shows lines as Windows ends them.
std::wstring WithCarriageReturns(const std::string& text) {
  std::wstring wide;
  for (const wchar_t c : Utf8ToWide(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  return wide;
}

// The buffer is one longer than the reported length, to leave room for the terminator. It is then
// cut to the count GetWindowTextW actually copied, so a failed read yields an empty string.
std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// The state of one open text window, owned by windows_. Open passes it as the creation parameter,
// so its messages reach it through ObjectWindowProc.
struct Win32TextWindows::TextWindow {
  explicit TextWindow(Win32TextWindows& owner)
      : owner(owner), log(&owner.roles_.Get<Diagnostics>()) {}
  // Cancels the reading's ticket, if one was handed out, when the object is freed.
  ~TextWindow() {
    if (ticket) ticket->Cancel();
  }

  Win32TextWindows& owner;
  Diagnostics* log;
  TextResult result;
  PixelSize pictureSize;
  // Shared with the reader. It stays null until Open stores it after CreateWindowExW returns, so
  // the messages sent during creation see no ticket.
  std::shared_ptr<TextTicket> ticket;
  // Set from each message's HWND and cleared at WM_NCDESTROY; a null window is how ForgetClosed
  // tells which entries are closed.
  HWND window = nullptr;
  HWND edit = nullptr;
  HWND copy = nullptr;
  HWND close = nullptr;
  // Kept here because WM_SETFONT only hands the controls this font; it has to last as long as they
  // do.
  GdiObject<HFONT> font{nullptr};

  void Create();
  void Layout();
  void Show();
  void Finish();
  void Copy();
  // The name that ObjectWindowProc passes to GuardedCall, together with MessageLog(), to tell
  // where a failure came from.
  static constexpr const char* kMessagesOf = "text";
  Diagnostics* MessageLog() const { return log; }
  LRESULT OnMessage(HWND from, UINT message, WPARAM wParam, LPARAM lParam);
};

// Runs from WM_CREATE, after OnMessage has stored the window. The controls are made at zero size,
// and Layout then places them.
void Win32TextWindows::TextWindow::Create() {
  const int dpi = WindowDpi(window);
  font = MessageFont(dpi);
  // Only the edit box gets the sunken client edge. The control id travels in the menu-handle
  // argument, which is how a child window carries its id.
  const auto child = [&](const wchar_t* type, const char* text, DWORD style, int id) {
    HWND made = CreateWindowExW(
        type == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, type, Utf8ToWide(text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), owner.instance_, nullptr);
    if (made && font) SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    return made;
  };
  edit = child(L"EDIT", kTextReadingText,
               ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | ES_READONLY, kEditId);
  copy = child(L"BUTTON", kTextCopyButton, BS_PUSHBUTTON, kCopyId);
  close = child(L"BUTTON", kTextCloseButton, BS_DEFPUSHBUTTON, kCloseId);
  // Copy stays disabled until Show applies the view of a finished reading.
  EnableWindow(copy, FALSE);
  Layout();
}

// Puts the edit box above a button row, with Close at the right edge and Copy to its left. At 96
// dpi in a 400x300 client: buttonsTop = 300-8-26 = 266, and the edit box is 384x250 at (8,8).
// Close starts at x 312 and Copy at 400-2*88 = 224, leaving one margin between the buttons.
// std::max holds the sizes at zero in a very small window.
void Win32TextWindows::TextWindow::Layout() {
  RECT client{};
  GetClientRect(window, &client);
  const int dpi = WindowDpi(window);
  const int margin = Scaled(kMargin, dpi);
  const int buttonWidth = Scaled(kButtonWidth, dpi);
  const int buttonHeight = Scaled(kButtonHeight, dpi);
  const int buttonsTop = client.bottom - margin - buttonHeight;
  MoveWindow(edit, margin, margin, std::max(0, static_cast<int>(client.right) - 2 * margin),
             std::max(0, buttonsTop - 2 * margin), TRUE);
  MoveWindow(close, client.right - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight,
             TRUE);
  MoveWindow(copy, client.right - 2 * (margin + buttonWidth), buttonsTop, buttonWidth, buttonHeight,
             TRUE);
}

// Puts the result's view into the controls. When the text can be edited, the edit box gets the
// focus and all its text is selected (0 to -1), ready to be corrected or copied.
void Win32TextWindows::TextWindow::Show() {
  const TextResultView& view = result.View();
  SetWindowTextW(edit, WithCarriageReturns(view.text).c_str());
  SendMessageW(edit, EM_SETREADONLY, view.editable ? FALSE : TRUE, 0);
  EnableWindow(copy, view.copyEnabled ? TRUE : FALSE);
  if (view.editable) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
  }
}

// Handles the worker's posted notice. It does nothing without a ticket or when Take yields no
// reading. Otherwise it logs the size, enlargement and time, hands the reading to result and
// refreshes the controls.
void Win32TextWindows::TextWindow::Finish() {
  if (!ticket) return;
  const std::optional<TextReading> reading = ticket->Take();
  if (!reading) return;
  log->Log("text: read " + std::to_string(pictureSize.width) + "x" +
           std::to_string(pictureSize.height) + " enlarged " +
           std::to_string(reading->enlargement) + "x in " + std::to_string(reading->milliseconds) +
           " ms" + (reading->detail.empty() ? std::string() : ": " + reading->detail));
  result.Finish(*reading);
  Show();
}

// Copies what the edit box holds now, the user's corrections included, not the raw reading. Only a
// held clipboard is reported to the user; other outcomes stay silent.
void Win32TextWindows::TextWindow::Copy() {
  const WindowHandle handle = reinterpret_cast<WindowHandle>(window);
  const TextCopyOutcome outcome =
      result.Copy(owner.roles_.Get<Clipboard>(), handle, WideToUtf8(WindowText(edit)));
  if (outcome == TextCopyOutcome::kClipboardHeld) {
    ShowMessage(owner.roles_, handle, kClipboardHeldText, kNotCopiedTitle,
                os::MbOk | os::MbIconWarning);
  }
}

// WM_NCDESTROY is the window's last message. ObjectWindowProc has already detached this object, so
// clearing window here lets ForgetClosed free it later.
LRESULT Win32TextWindows::TextWindow::OnMessage(HWND from, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    window = nullptr;
    // No notice reaches a window that is gone.
    if (ticket) ticket->Cancel();
    return DefWindowProcW(from, message, wParam, lParam);
  }
  window = from;
  switch (message) {
    case WM_CREATE:
      Create();
      return 0;
    case WM_SIZE:
      Layout();
      return 0;
    case kReadingInMessage:
      Finish();
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCopyId:
          Copy();
          return 0;
        case kCloseId:
        case IDCANCEL:
          DestroyWindow(window);
          return 0;
        // Commands with other ids, edit-box notifications among them, are swallowed.
        default:
          return 0;
      }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

Win32TextWindows::Win32TextWindows(HINSTANCE instance, TextRoles roles,
                                   TextRecognition& recognition)
    : instance_(instance), roles_(roles), recognition_(recognition) {}

// Destroying each open window runs its WM_NCDESTROY, which cancels its ticket. clear() then frees
// every TextWindow, closed ones included.
Win32TextWindows::~Win32TextWindows() {
  for (const auto& text : windows_) {
    if (text->window) DestroyWindow(text->window);
  }
  windows_.clear();
  // The worker ends with reader_, after the windows it told.
}

// Drops the entries whose window is gone. Their windows no longer pass messages to them, so
// freeing them here comes after their last use. It runs at each Open, so a closed window's object
// lives until the next Open or the destructor.
void Win32TextWindows::ForgetClosed() {
  std::erase_if(windows_, [](const std::unique_ptr<TextWindow>& text) { return !text->window; });
}

// Registers the class on first use, sizes the window for the primary monitor's dpi and places it
// beside `beside`. It then creates the window and only after that starts the reading. It returns
// false when the class or the window cannot be made, and no reading is started in that case.
bool Win32TextWindows::Open(Picture picture, PixelRect beside) {
  ForgetClosed();
  Diagnostics& log = roles_.Get<Diagnostics>();
  if (!RegisterWindowClassOnce(instance_, kTextWindowClass, ObjectWindowProc<TextWindow>, 0,
                               nullptr, GetSysColorBrush(COLOR_BTNFACE),
                               LoadCursorW(nullptr, IDC_ARROW))) {
    log.Log("text: the window class could not be registered: " + LastErrorText());
    return false;
  }
  const std::vector<MonitorInfo> monitors = roles_.Get<Screen>().Monitors();
  // kDefaultDpi stays when no monitor is marked primary.
  int dpi = kDefaultDpi;
  for (const MonitorInfo& monitor : monitors) {
    if (monitor.primary) dpi = monitor.dpi;
  }
  const PixelSize size{Scaled(kTextWindowSize.width, dpi), Scaled(kTextWindowSize.height, dpi)};
  const PixelRect place = TextWindowPlace(beside, size, monitors);

  // Made before the window so that its address can go in as the creation parameter; if
  // CreateWindowExW fails, it is freed on return.
  auto text = std::make_unique<TextWindow>(*this);
  text->pictureSize = picture.size;
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST, kTextWindowClass, Utf8ToWide(kTextWindowTitle).c_str(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y, place.w, place.h,
                      nullptr, nullptr, instance_, text.get());
  if (!window) {
    log.Log("text: the window could not be made: " + LastErrorText());
    return false;
  }
  // The reader, and with it the worker, is made when the first window opens and is kept for later
  // ones.
  if (!reader_) reader_.emplace(recognition_);
  // The notice is posted, never sent: the worker must not wait on the window.
  text->ticket = reader_->Read(std::move(picture),
                               [window] { PostMessageW(window, kReadingInMessage, 0, 0); });
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  windows_.push_back(std::move(text));
  return true;
}

// Static, so the message loop can call it for any key message before dispatch. It acts only when
// the key's top-level window is a text window.
bool Win32TextWindows::HandleKey(MSG& message) {
  if (!message.hwnd || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const HWND root = RootWindowOfClass(message.hwnd, kTextWindowClass);
  if (!root) return false;
  // The edit box keeps Esc for itself, so it is taken before it gets there.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    // Closes through WM_CLOSE, the same path the title bar's close button takes.
    PostMessageW(root, WM_CLOSE, 0, 0);
    return true;
  }
  // Tab between the box and the buttons, Space on a button.
  return IsDialogMessageW(root, &message) != FALSE;
}

}  // namespace morrowlin::win32
