/*
 * Shows the settings window and runs it modally until the user closes it. RunSettingsWindow builds
 * the window and its controls from a table in twips scaled to the screen's DPI, and passes the
 * three edit boxes to the shared SettingsWindow logic through Win32SettingsView, which reads and
 * writes their text as UTF-8. A SettingsSession on RunSettingsWindow's stack is stored in the
 * window's user data. SettingsProc and the subclassed hotkey boxes reach the logic through it, so
 * it is set before any handler can run and cleared before the window is destroyed.
 */
#include "platform/win32/settings_window_win32.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/window_support.h"
#include "settings/settings_window.h"

namespace morrowlin::win32 {

namespace {

constexpr wchar_t kSettingsClass[] = L"MorrowlinSettings";
constexpr int kSaveId = 100;
constexpr int kCaptureFolderId = 101;

// Twips to pixels at the display's resolution (1440 twips to the inch), so
// the window keeps its proportions and stays readable at any scaling.
int Scaled(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

class Win32SettingsView : public SettingsView {
 public:
  // Any value other than Key1 and Key2 yields the path box.
  HWND& Box(SettingsBox box) {
    return box == SettingsBox::Key1 ? key1 : box == SettingsBox::Key2 ? key2 : path;
  }
  std::string Text(SettingsBox box) override {
    const HWND edit = Box(box);
    // One extra character leaves room for the terminator GetWindowTextW writes, and the resize
    // drops it: a five-character text gets a buffer of 6 and is cut back to 5.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
  }
  void SetText(SettingsBox box, const std::string& text) override {
    SetWindowTextW(Box(box), Utf8ToWide(text).c_str());
  }

  HWND key1 = nullptr;
  HWND key2 = nullptr;
  HWND path = nullptr;
};

struct SettingsSession {
  Win32SettingsView view;
  SettingsWindow* logic = nullptr;
  // The edit class's own procedure, taken from key1 and used for both hotkey boxes.
  WNDPROC editProcedure = nullptr;
  // Set by WM_CLOSE; RunModalLoop returns once it is true.
  bool closed = false;
};

// Modifiers as bits, 1 Shift, 2 Ctrl and 4 Alt. GetKeyState is negative while a key is down, so
// Ctrl+Alt gives 6.
int ShiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

SettingsSession* SessionOf(HWND window) {
  return reinterpret_cast<SettingsSession*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The hotkey boxes: a key-down rebuilds the text; a key that did so is not
// typed into the box as well.
LRESULT CALLBACK HotkeyBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // The session hangs on the parent window; it is null once RunSettingsWindow clears the user
  // data, and messages then go to DefWindowProcW.
  SettingsSession* session = SessionOf(GetParent(edit));
  if (!session) return DefWindowProcW(edit, message, wParam, lParam);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    // Only the two subclassed boxes arrive here, so anything that is not key1 is key2.
    const SettingsBox box = edit == session->view.key1 ? SettingsBox::Key1 : SettingsBox::Key2;
    if (session->logic->KeyDown(box, static_cast<int>(wParam), ShiftState())) {
      // The character of this key is already queued; it must not reach the box.
      MSG typed;
      // The ranges take in WM_CHAR and WM_DEADCHAR, then WM_SYSCHAR and WM_SYSDEADCHAR for Alt
      // combinations.
      while (PeekMessageW(&typed, edit, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
      }
      while (PeekMessageW(&typed, edit, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
      }
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);  // caret at the end
      return 0;
    }
  }
  // Keys that KeyDown did not take, and every other message, get the edit's usual handling.
  return CallWindowProcW(session->editProcedure, edit, message, wParam, lParam);
}

LRESULT CALLBACK SettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SettingsSession* session = SessionOf(window);
  switch (message) {
    case WM_COMMAND:
      // Only a click on Save reaches the logic.
      if (session && LOWORD(wParam) == kSaveId && HIWORD(wParam) == BN_CLICKED) {
        session->logic->Save();
      }
      return 0;  // the capture folder button only labels its box
    case WM_CLOSE:
      // Closing only raises the flag. The window is destroyed after the modal loop returns, while
      // the session still exists.
      if (session) session->closed = true;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

struct ControlLayout {
  const wchar_t* className;
  std::string text;
  DWORD style;
  DWORD exStyle;
  int id;
  int x, y, width, height;  // twips
};

}  // namespace

void RunSettingsWindow(Desktop& desktop, const ProgramState& state) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClassOnce(instance, kSettingsClass, SettingsProc, 0,
                               LoadIconW(instance, MAKEINTRESOURCEW(1)),
                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) {
    return;
  }

  const HDC screen = GetDC(nullptr);
  // 96 DPI when no screen DC is available. At 96 DPI Scaled turns 1440 twips into 96 pixels.
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);

  // A fixed single border, a close button and no minimise or maximise.
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_BORDER;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  // The client area is 4710 by 2880 twips, which is 314 by 192 pixels at 96 DPI;
  // AdjustWindowRectEx adds the caption and border around it.
  RECT frame{0, 0, Scaled(4710, dpi), Scaled(2880, dpi)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const HWND window = CreateWindowExW(
      exStyle, kSettingsClass, Utf8ToWide(kSettingsCaption).c_str(), style,
      (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
      width, height, nullptr, nullptr, instance, nullptr);
  if (!window) return;

  NONCLIENTMETRICSW metrics;
  std::memset(&metrics, 0, sizeof metrics);
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The controls use the system's message font, which lives until this function returns, after
  // DestroyWindow.
  GdiObject<HFONT> font(CreateFontIndirectW(&metrics.lfMessageFont));

  SettingsSession session;
  // Created in tab order; the hint across the top strip (900 twips high)
  // comes last so that the boxes keep their places in that order.
  const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  const DWORD label = WS_CHILD | WS_VISIBLE | SS_LEFT;
  const ControlLayout controls[] = {
      {L"BUTTON", kCaptureFolderButton, button, 0, kCaptureFolderId, 120, 1920, 1215, 375},
      {L"STATIC", kHotkeyLabel, label, 0, 0, 240, 1080, 1215, 255},
      {L"STATIC", kDirectHotkeyLabel, label, 0, 0, 120, 1560, 1215, 255},
      {L"EDIT", "", edit, WS_EX_CLIENTEDGE, 0, 1560, 2040, 3015, 270},
      {L"EDIT", "", edit, WS_EX_CLIENTEDGE, 0, 1560, 1080, 3015, 270},
      {L"EDIT", "", edit, WS_EX_CLIENTEDGE, 0, 1560, 1560, 3015, 270},
      {L"BUTTON", kSaveButton, button, 0, kSaveId, 3600, 2400, 975, 375},
      {L"STATIC", kHotkeyHint, label, 0, 0, 240, 330, 4350, 255},
  };
  // Entries follow the table: 3 is the path edit, 4 the first hotkey edit and 5 the second. A
  // failed creation leaves null.
  HWND created[std::size(controls)] = {};
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    const ControlLayout& c = controls[i];
    created[i] = CreateWindowExW(
        c.exStyle, c.className, Utf8ToWide(c.text).c_str(), c.style, Scaled(c.x, dpi),
        Scaled(c.y, dpi), Scaled(c.width, dpi), Scaled(c.height, dpi), window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    // FALSE: no redraw, since nothing is shown yet.
    SendMessageW(created[i], WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  }
  session.view.path = created[3];
  session.view.key1 = created[4];
  session.view.key2 = created[5];

  SettingsWindow logic(state, desktop, session.view);
  session.logic = &logic;
  // Set before the hotkey boxes are subclassed, so HotkeyBoxProc finds the session from its first
  // message.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&session));
  session.editProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(session.view.key1, GWLP_WNDPROC));
  SetWindowLongPtrW(session.view.key1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));
  SetWindowLongPtrW(session.view.key2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));

  logic.Load();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  // Focus goes to the capture folder button, first in tab order.
  SetFocus(created[0]);

  // Modal: runs until the window is closed; hotkeys keep arriving meanwhile.
  RunModalLoop(session.closed, window);
  // Cleared before DestroyWindow because the session and the logic live in this stack frame;
  // handlers running during destruction must not reach them.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace morrowlin::win32
