// SPDX-License-Identifier: MIT
#include "app/win32/settings_window_win32.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>

#include "app/win32/program_resources.h"
#include "app/win32/window_support.h"
#include "core/fixed_names.h"
#include "core/input_state.h"
#include "core/middle_ellipsis.h"
#include "core/picture_format.h"
#include "core/ui_texts.h"
#include "platform/win32/dpi.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_startup_entry.h"
#include "settings/settings_layout.h"
#include "shell/owned_window.h"
#include "shell/settings_presenter.h"

namespace morrowlin::win32 {

namespace {

constexpr int kSaveId = 100;
constexpr int kCaptureFolderId = 101;
constexpr int kNotifyId = 102;
constexpr int kCopyId = 103;
constexpr int kStartupId = 104;
constexpr int kNameId = 105;
constexpr int kFormatId = 106;

// Whether `text` shows whole in the label `label`, wrapped to its width in
// its font as the label draws it: no more lines than it is high, and no word
// wider than it, which the label would cut.
bool ShowsWhole(HWND label, const std::wstring& text) {
  RECT room{};
  GetClientRect(label, &room);
  const ScreenDC screen(GetDC(nullptr));
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0));
  const SelectedObject selected(screen.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
  RECT needed{0, 0, room.right, 0};
  DrawTextW(screen.get(), text.c_str(), -1, &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  return needed.bottom <= room.bottom && needed.right <= room.right;
}

class Win32SettingsView : public SettingsView {
 public:
  HWND& Box(SettingsBox box) {
    switch (box) {
      case SettingsBox::Key1:
        return key1;
      case SettingsBox::Key2:
        return key2;
      case SettingsBox::Key3:
        return key3;
      case SettingsBox::Key4:
        return key4;
      case SettingsBox::Key5:
        return key5;
      case SettingsBox::Name:
        return name;
      case SettingsBox::NameExample:
        return nameExample;
      case SettingsBox::Format:
        return format;
      case SettingsBox::Recent:
        return recent;
      case SettingsBox::Path:
        break;
    }
    return path;
  }
  // The hotkey box `edit` is.
  SettingsBox HotkeyBoxOf(HWND edit) const {
    for (const auto& [box, handle] :
         {std::pair{SettingsBox::Key1, key1}, std::pair{SettingsBox::Key2, key2},
          std::pair{SettingsBox::Key4, key4}, std::pair{SettingsBox::Key5, key5}}) {
      if (edit == handle) return box;
    }
    return SettingsBox::Key3;
  }
  std::string Text(SettingsBox box) override {
    const HWND edit = Box(box);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
  }
  void SetText(SettingsBox box, const std::string& text) override {
    if (box == SettingsBox::Format) {
      // A drop-down list shows only its items: the text selects one.
      const LRESULT item = SendMessageW(format, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
      SendMessageW(format, CB_SETCURSEL, item == CB_ERR ? 0 : static_cast<WPARAM>(item), 0);
      return;
    }
    if (box == SettingsBox::NameExample) {
      // A long name would run past the label's two lines, where it is cut
      // off unseen; its start and its extension are what tell it apart.
      const std::string shown = ShortenedInTheMiddle(text, [&](const std::string& candidate) {
        return ShowsWhole(nameExample, Utf8ToWide(candidate));
      });
      SetWindowTextW(nameExample, Utf8ToWide(shown).c_str());
      return;
    }
    SetWindowTextW(Box(box), Utf8ToWide(text).c_str());
  }
  bool NotifyChecked() override { return SendMessageW(notify, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetNotifyChecked(bool checked) override {
    SendMessageW(notify, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool Checked(SettingsCheck box) override {
    return SendMessageW(CheckBox(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void SetChecked(SettingsCheck box, bool checked) override {
    SendMessageW(CheckBox(box), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  HWND CheckBox(SettingsCheck box) const {
    return box == SettingsCheck::CopyDirectCapture ? copy : startup;
  }
  WindowHandle Window() override { return reinterpret_cast<WindowHandle>(frame); }

  HWND frame = nullptr;
  HWND notify = nullptr;
  HWND key1 = nullptr;
  HWND key2 = nullptr;
  HWND key3 = nullptr;
  HWND key4 = nullptr;
  HWND key5 = nullptr;
  HWND name = nullptr;
  HWND nameExample = nullptr;
  HWND copy = nullptr;
  HWND startup = nullptr;
  HWND path = nullptr;
  HWND format = nullptr;
  HWND recent = nullptr;
};

struct SettingsSession {
  Diagnostics* log = nullptr;
  // The controls' font: kept until the window is gone.
  GdiObject<HFONT> font;
  Win32SettingsView view;
  SettingsPresenter* logic = nullptr;
  WNDPROC editProcedure = nullptr;
  bool closed = false;
  bool saved = false;  // what the last press of the save button achieved
};

SettingsSession* SessionOf(HWND window) {
  return reinterpret_cast<SettingsSession*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The hotkey boxes: a key-down rebuilds the text; a key that did so is not
// typed into the box as well.
LRESULT HotkeyBoxMessage(SettingsSession* session, HWND edit, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (!session) return DefWindowProcW(edit, message, wParam, lParam);
  if (!session->logic)
    return CallWindowProcW(session->editProcedure, edit, message, wParam, lParam);
  // The program's hotkeys are let go while a hotkey box has the focus, so
  // that they too can be entered there.
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    session->logic->HotkeyBoxFocus(message == WM_SETFOCUS);
  }
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    const SettingsBox box = session->view.HotkeyBoxOf(edit);
    if (session->logic->KeyDown(box, static_cast<int>(wParam), HeldModifiers())) {
      // The character of this key is already queued; it must not reach the box.
      MSG typed;
      while (PeekMessageW(&typed, edit, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
      }
      while (PeekMessageW(&typed, edit, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
      }
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);  // caret at the end
      return 0;
    }
  }
  if (message == WM_KEYUP || message == WM_SYSKEYUP) {
    const SettingsBox box = session->view.HotkeyBoxOf(edit);
    if (session->logic->KeyUp(box, static_cast<int>(wParam), HeldModifiers())) {
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
      return 0;
    }
  }
  // Tab with Ctrl or Alt held is a combination to compose; alone or with
  // Shift it still moves between the controls.
  if (message == WM_GETDLGCODE && lParam) {
    const MSG* pending = reinterpret_cast<const MSG*>(lParam);
    if (pending->message == WM_KEYDOWN && pending->wParam == VK_TAB &&
        (HeldModifiers() & (kCtrlHeld | kAltHeld)) != 0) {
      return CallWindowProcW(session->editProcedure, edit, message, wParam, lParam) | DLGC_WANTTAB;
    }
  }
  return CallWindowProcW(session->editProcedure, edit, message, wParam, lParam);
}

LRESULT CALLBACK HotkeyBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  SettingsSession* session = SessionOf(GetParent(edit));
  return GuardedCall(session ? session->log : nullptr, "hotkey box", edit, message, wParam, lParam,
                     [&] { return HotkeyBoxMessage(session, edit, message, wParam, lParam); });
}

LRESULT SettingsMessage(SettingsSession* session, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The example under the name box follows the pattern and the format.
      if (session && session->logic &&
          ((LOWORD(wParam) == kNameId && HIWORD(wParam) == EN_CHANGE) ||
           (LOWORD(wParam) == kFormatId && HIWORD(wParam) == CBN_SELCHANGE))) {
        session->logic->NamePatternChanged();
        return 0;
      }
      if (session && session->logic && LOWORD(wParam) == kSaveId && HIWORD(wParam) == BN_CLICKED) {
        // A refused folder or a failed write has told the user; the window
        // stays open with what was typed.
        session->saved = session->logic->Save();
      }
      return 0;  // the capture folder button only labels its box
    case WM_CLOSE:
      if (session) session->closed = true;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK SettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SettingsSession* session = AttachedObject<SettingsSession>(window, message, lParam);
  return GuardedCall(session ? session->log : nullptr, "settings", window, message, wParam, lParam,
                     [&] { return SettingsMessage(session, window, message, wParam, lParam); });
}

// Where each control stands, in twips at 1440 to the inch; created in tab
// order.
enum class Control {
  FolderButton,
  HotkeyLabel,
  DirectHotkeyLabel,
  PinHotkeyLabel,
  ActiveWindowHotkeyLabel,
  FullScreenHotkeyLabel,
  PathBox,
  Key1Box,
  Key2Box,
  Key3Box,
  Key4Box,
  Key5Box,
  NameBox,
  FormatLabel,
  FormatBox,
  RecentBox,
  NameLabel,
  NameExample,
  NotifyBox,
  CopyBox,
  StartupBox,
  SaveButton,
  Hint,
  RecentLabel
};

struct ControlLayout {
  Control control;
  const wchar_t* className;
  const char* text;
  DWORD style;
  DWORD exStyle;
  int id;
  int x, y, width, height;
};

constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// Created in tab order; the one-line hint in the band across the top (900
// twips high) and the label of the recent captures' box come last so that
// the boxes keep their places in that order and the labels their numbers.
constexpr ControlLayout kControls[] = {
    {Control::FolderButton, L"BUTTON", kCaptureFolderButton, kButtonStyle, 0, kCaptureFolderId, 120,
     3360, 1215, 375},
    {Control::HotkeyLabel, L"STATIC", kHotkeyLabel, kLabelStyle, 0, 0, 240, 1080, 1215, 255},
    {Control::DirectHotkeyLabel, L"STATIC", kDirectHotkeyLabel, kLabelStyle, 0, 0, 120, 1560, 1215,
     255},
    {Control::PinHotkeyLabel, L"STATIC", kPinHotkeyLabel, kLabelStyle, 0, 0, 240, 2040, 1215, 255},
    {Control::ActiveWindowHotkeyLabel, L"STATIC", kActiveWindowHotkeyLabel, kLabelStyle, 0, 0, 240,
     2520, 1215, 255},
    {Control::FullScreenHotkeyLabel, L"STATIC", kFullScreenHotkeyLabel, kLabelStyle, 0, 0, 240,
     3000, 1215, 255},
    {Control::PathBox, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, 0, 1560, 3480, 3015, 270},
    {Control::Key1Box, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, 0, 1560, 1080, 3015, 270},
    {Control::Key2Box, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, 0, 1560, 1560, 3015, 270},
    {Control::Key3Box, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, 0, 1560, 2040, 3015, 270},
    {Control::Key4Box, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, 0, 1560, 2520, 3015, 270},
    {Control::Key5Box, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, 0, 1560, 3000, 3015, 270},
    {Control::NameBox, L"EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, kNameId, 1560, 3960, 3015, 270},
    {Control::FormatLabel, L"STATIC", kCaptureFormatLabel, kLabelStyle, 0, 0, 240, 4875, 1215, 255},
    // The height includes the dropped-down list.
    {Control::FormatBox, L"COMBOBOX", "", kListStyle, 0, kFormatId, 1560, 4845, 1200, 1200},
    // Beside the format, ending where the boxes above end.
    {Control::RecentBox, L"EDIT", "", kEditStyle | ES_NUMBER, WS_EX_CLIENTEDGE, 0, 4050, 4845, 525,
     270},
    {Control::NameLabel, L"STATIC", kNamePatternLabel, kLabelStyle, 0, 0, 240, 3960, 1215, 255},
    // Two lines: a refusal names the character at its end, and a longer
    // name wraps.
    // A name may hold "&", which is no key's mark here.
    {Control::NameExample, L"STATIC", "", kLabelStyle | SS_NOPREFIX, 0, 0, 1560, 4260, 3015, 510},
    {Control::NotifyBox, L"BUTTON", kNotifyCheckBox, kCheckBoxStyle, 0, kNotifyId, 240, 5295, 3200,
     255},
    {Control::CopyBox, L"BUTTON", kCopyDirectCaptureCheckBox, kCheckBoxStyle, 0, kCopyId, 240, 5595,
     3200, 255},
    {Control::StartupBox, L"BUTTON", kStartWithWindowsCheckBox, kCheckBoxStyle, 0, kStartupId, 240,
     5895, 3200, 255},
    {Control::SaveButton, L"BUTTON", kSaveButton, kButtonStyle, 0, kSaveId, 3600, 5835, 975, 375},
    {Control::Hint, L"STATIC", kHotkeyHint, kLabelStyle, 0, 0, 240, 330, 4350, 255},
    {Control::RecentLabel, L"STATIC", kRecentCountLabel, kLabelStyle, 0, 0, 2880, 4875, 1140, 255},
};
constexpr int kClientWidthTwips = 4710;
constexpr int kClientHeightTwips = 6375;

constexpr DWORD kFrameStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME;

// The window's outer rectangle for its client area at `dpi`, centred on
// `monitor`.
PixelRect FrameRect(const MonitorInfo& monitor, int dpi) {
  RECT frame{0, 0, ScaleTwips(kClientWidthTwips, dpi), ScaleTwips(kClientHeightTwips, dpi)};
  AdjustWindowRectEx(&frame, kFrameStyle, FALSE, kFrameExStyle);
  return CentredOn(monitor, PixelSize{frame.right - frame.left, frame.bottom - frame.top});
}

// The window itself: a fixed single border, a close button and no minimise
// or maximise, centred on the monitor it opens on.
HWND CreateSettingsFrame(HINSTANCE instance, SettingsSession& session, const PixelRect& at) {
  return CreateWindowExW(kFrameExStyle, kSettingsClass, Utf8ToWide(kSettingsCaption).c_str(),
                         kFrameStyle, at.x, at.y, at.w, at.h, nullptr, nullptr, instance, &session);
}

// The controls, in the message font; the boxes are handed to the view and
// the hotkey boxes get the procedure that composes their text.
HWND CreateControls(HINSTANCE instance, HWND window, SettingsSession& session, HFONT font,
                    int dpi) {
  HWND first = nullptr;
  for (const ControlLayout& c : kControls) {
    const HWND control = CreateWindowExW(
        c.exStyle, c.className, Utf8ToWide(c.text).c_str(), c.style, ScaleTwips(c.x, dpi),
        ScaleTwips(c.y, dpi), ScaleTwips(c.width, dpi), ScaleTwips(c.height, dpi), window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!first) first = control;
    switch (c.control) {
      case Control::PathBox:
        session.view.path = control;
        break;
      case Control::Key1Box:
        session.view.key1 = control;
        break;
      case Control::Key2Box:
        session.view.key2 = control;
        break;
      case Control::FormatBox:
        session.view.format = control;
        for (const PictureFormat format : {PictureFormat::Bitmap, PictureFormat::Png}) {
          SendMessageW(control, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(Utf8ToWide(ConfigValueOf(format)).c_str()));
        }
        break;
      case Control::Key3Box:
        session.view.key3 = control;
        break;
      case Control::Key4Box:
        session.view.key4 = control;
        break;
      case Control::Key5Box:
        session.view.key5 = control;
        break;
      case Control::NameBox:
        session.view.name = control;
        break;
      case Control::NameExample:
        session.view.nameExample = control;
        break;
      case Control::RecentBox:
        session.view.recent = control;
        break;
      case Control::NotifyBox:
        session.view.notify = control;
        break;
      case Control::CopyBox:
        session.view.copy = control;
        break;
      case Control::StartupBox:
        session.view.startup = control;
        break;
      default:
        break;
    }
  }
  session.editProcedure =
      reinterpret_cast<WNDPROC>(GetWindowLongPtrW(session.view.key1, GWLP_WNDPROC));
  SetWindowLongPtrW(session.view.key1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));
  SetWindowLongPtrW(session.view.key2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));
  SetWindowLongPtrW(session.view.key3, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));
  SetWindowLongPtrW(session.view.key4, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));
  SetWindowLongPtrW(session.view.key5, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyBoxProc));
  return first;
}

BOOL CALLBACK FindSettingsWindow(HWND window, LPARAM found) {
  wchar_t className[std::size(kSettingsClass) + 1] = {};
  if (GetClassNameW(window, className, static_cast<int>(std::size(className))) > 0 &&
      std::wcscmp(className, kSettingsClass) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The settings window of this program (of its one thread): another copy of
// the program, started from another folder, has its own.
HWND OpenSettingsWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindSettingsWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void BringSettingsWindowToFront() {
  if (const HWND window = OpenSettingsWindow()) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
  }
}

void CloseSettingsWindow() {
  if (const HWND window = OpenSettingsWindow()) PostMessageW(window, WM_CLOSE, 0, 0);
}

void RunSettingsWindow(SettingsWindowRoles roles, ProgramState& state) {
  Diagnostics& diagnostics = roles;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClassOnce(instance, kSettingsClass, SettingsProc, 0,
                               LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId)),
                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) {
    diagnostics.Log("settings: the window class could not be registered: " + LastErrorText());
    return;
  }

  // Laid out for the monitor it opens on; once the window exists, the system
  // may know its resolution better (per-monitor scaling).
  const MonitorInfo monitor = MonitorForNewWindow(roles.Get<Screen>().Monitors());
  int dpi = monitor.dpi;
  SettingsSession session;
  session.log = &diagnostics;
  const HWND window = CreateSettingsFrame(instance, session, FrameRect(monitor, dpi));
  if (!window) {
    diagnostics.Log("settings: the window could not be made: " + LastErrorText());
    return;
  }
  session.view.frame = window;
  if (const int actual = WindowDpi(window); actual != dpi) {
    dpi = actual;
    const PixelRect at = FrameRect(monitor, dpi);
    SetWindowPos(window, nullptr, at.x, at.y, at.w, at.h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  session.font = MessageFont(dpi);
  const HWND firstControl = CreateControls(instance, window, session, session.font.get(), dpi);

  Win32StartupEntry startup;
  SettingsPresenter logic(state, roles, session.view, startup);
  session.logic = &logic;
  // The window goes before the logic and the session it points to,
  // whatever happens.
  RunInOwnedWindow(roles, Raw(window), [&] {
    logic.Load();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(firstControl);

    // Modal: runs until the window is closed; hotkeys keep arriving meanwhile.
    RunModalLoop(session.closed, window);
  });
}

}  // namespace morrowlin::win32
