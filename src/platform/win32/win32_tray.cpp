// SPDX-License-Identifier: MIT
#include "platform/win32/win32_tray.h"

namespace morrowlin::win32 {

bool Win32Tray::Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  // The original record layout; on 32-bit Windows that is the 88 bytes the
  // record names.
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = As<HWND>(record.hWnd);
  data.uID = record.uID;
  data.uFlags = record.uFlags;
  data.uCallbackMessage = record.uCallbackMessage;
  data.hIcon = As<HICON>(record.hIcon);
  std::memcpy(data.szTip, record.szTip.data(), sizeof data.szTip);
  data.szTip[sizeof data.szTip - 1] = '\0';
  return ::Shell_NotifyIconA(message, &data) != FALSE;
}

bool Win32Tray::ShowBalloon(const TrayIconRecord& icon, BalloonIcon kind, const std::string& title,
                            const std::string& text) {
  NOTIFYICONDATAW data = BalloonRecord(icon);
  data.dwInfoFlags = kind == BalloonIcon::Warning ? NIIF_WARNING : NIIF_INFO;
  data.uTimeout = kBalloonMilliseconds;
  CopyCut(Utf8ToWide(title), data.szInfoTitle);
  CopyCut(Utf8ToWide(text), data.szInfo);
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool Win32Tray::WithdrawBalloon(const TrayIconRecord& icon) {
  // A balloon with no text is how the shell is told to take it away.
  NOTIFYICONDATAW data = BalloonRecord(icon);
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

Point Win32Tray::GetCursorPos() {
  POINT pointer{0, 0};
  ::GetCursorPos(&pointer);
  return Point{pointer.x, pointer.y};
}

MenuHandle Win32Tray::CreatePopupMenu() { return Raw(::CreatePopupMenu()); }

bool Win32Tray::AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                               const std::string& text) {
  // The wide entry point, so that the Chinese items show on any Windows.
  return AppendMenuW(As<HMENU>(menu), flags, id, Utf8ToWide(text).c_str()) != FALSE;
}

int Win32Tray::TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                              WindowHandle window) {
  // A menu of a window in the background would stay open when the user
  // clicks elsewhere; the message after it lets it close properly.
  SetForegroundWindow(As<HWND>(window));
  const int command =
      ::TrackPopupMenu(As<HMENU>(menu), flags, x, y, reserved, As<HWND>(window), nullptr);
  PostMessageW(As<HWND>(window), WM_NULL, 0, 0);
  return command;
}

bool Win32Tray::DestroyMenu(MenuHandle menu) { return ::DestroyMenu(As<HMENU>(menu)) != FALSE; }

NOTIFYICONDATAW Win32Tray::BalloonRecord(const TrayIconRecord& icon) {
  NOTIFYICONDATAW data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = As<HWND>(icon.hWnd);
  data.uID = icon.uID;
  data.uFlags = NIF_INFO;
  return data;
}

template <std::size_t N>
void Win32Tray::CopyCut(const std::wstring& text, WCHAR (&field)[N]) {
  std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  if (length < text.size() && length > 0 && IS_HIGH_SURROGATE(text[length - 1])) --length;
  std::memcpy(field, text.data(), length * sizeof(WCHAR));
  field[length] = L'\0';
}

}  // namespace morrowlin::win32
