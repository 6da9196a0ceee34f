// SPDX-License-Identifier: MIT
#include "platform/win32/window_list.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/win32/handle_cast.h"
#include "platform/win32/system_module.h"
#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

// The compositor's attributes, as dwmapi.h numbers them.
constexpr DWORD kDwmExtendedFrameBounds = 9;
constexpr DWORD kDwmCloaked = 14;
using DwmGetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// Turns edge coordinates into origin and size: left 10, top 20, right 110, bottom 70 gives x 10, y
// 20, width 100, height 50.
PixelRect FromRect(const RECT& rect) {
  return PixelRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The shell's own desktop windows cover the whole screen under every other
// window: taking one would take the monitor, which the overlay offers anyway.
bool IsShellDesktop(HWND window) {
  // A class name that cannot be read counts as no desktop, so the window is kept. A name longer
  // than the buffer comes back cut short and matches neither.
  wchar_t name[32] = {};
  if (GetClassNameW(window, name, static_cast<int>(std::size(name))) == 0) return false;
  return std::wcscmp(name, L"Progman") == 0 || std::wcscmp(name, L"WorkerW") == 0;
}

// The taskbars, on the primary monitor and on the others: a bar, not a
// window the user works in.
bool IsTaskbar(HWND window) {
  wchar_t name[32] = {};
  if (GetClassNameW(window, name, static_cast<int>(std::size(name))) == 0) return false;
  return std::wcscmp(name, L"Shell_TrayWnd") == 0 ||
         std::wcscmp(name, L"Shell_SecondaryTrayWnd") == 0;
}

// Carries the compositor query (null where dwmapi.dll lacks it) and the growing list through
// EnumWindows' single LPARAM.
struct Listing {
  DwmGetWindowAttributeFunction dwmAttribute = nullptr;
  std::vector<WindowRecord> windows;
};

// Called for every descendant, not only direct children. One that is hidden, or whose rectangle
// cannot be read, is skipped; returning TRUE keeps the enumeration going.
BOOL CALLBACK AddControl(HWND control, LPARAM data) {
  auto& record = *reinterpret_cast<WindowRecord*>(data);
  RECT rect{};
  if (!IsWindowVisible(control) || !GetWindowRect(control, &rect)) return TRUE;
  record.controls.push_back(ControlRecord{FromRect(rect), true});
  return TRUE;
}

// Only the shell's desktop windows are left out here, not the taskbars. Each kept window gets its
// rectangle, compositor data and controls before it is appended.
BOOL CALLBACK AddWindow(HWND window, LPARAM data) {
  auto& listing = *reinterpret_cast<Listing*>(data);
  if (IsShellDesktop(window)) return TRUE;
  WindowRecord record;
  record.handle = Raw(window);
  record.visible = IsWindowVisible(window) != FALSE;
  record.minimised = IsIconic(window) != FALSE;
  // Hidden windows are never offered: their rectangle and controls are not
  // worth reading.
  if (!record.visible || record.minimised) return TRUE;
  RECT rect{};
  // A window whose rectangle cannot be read is dropped, not listed with empty bounds.
  if (!GetWindowRect(window, &rect)) return TRUE;
  record.bounds = FromRect(rect);
  // Without the compositor query, frameBounds stays empty and cloaked stays false; a failed query
  // leaves them the same way.
  if (listing.dwmAttribute) {
    RECT frame{};
    if (SUCCEEDED(listing.dwmAttribute(window, kDwmExtendedFrameBounds, &frame, sizeof frame))) {
      record.frameBounds = FromRect(frame);
    }
    DWORD cloaked = 0;
    if (SUCCEEDED(listing.dwmAttribute(window, kDwmCloaked, &cloaked, sizeof cloaked))) {
      record.cloaked = cloaked != 0;
    }
  }
  // The record is filled through its address before it is moved into the list.
  EnumChildWindows(window, AddControl, reinterpret_cast<LPARAM>(&record));
  listing.windows.push_back(std::move(record));
  return TRUE;
}

}  // namespace

std::optional<ActiveWindowRecord> ForegroundWindowRecord() {
  const HWND window = GetForegroundWindow();
  if (!window || IsShellDesktop(window) || IsTaskbar(window) || !IsWindowVisible(window) ||
      IsIconic(window)) {
    return std::nullopt;
  }
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return std::nullopt;
  ActiveWindowRecord record;
  record.bounds = FromRect(rect);
  const SystemModule dwm(L"dwmapi.dll");
  if (const auto attribute = dwm.Get<DwmGetWindowAttributeFunction>("DwmGetWindowAttribute")) {
    DWORD cloaked = 0;
    // Cloaking is checked before the frame is read; a failed query counts as not cloaked.
    if (SUCCEEDED(attribute(window, kDwmCloaked, &cloaked, sizeof cloaked)) && cloaked != 0) {
      return std::nullopt;
    }
    RECT frame{};
    if (SUCCEEDED(attribute(window, kDwmExtendedFrameBounds, &frame, sizeof frame))) {
      record.frameBounds = FromRect(frame);
    }
  }
  // The buffer holds the reported length plus the terminator, then is cut to the count actually
  // copied, which is shorter if the caption changed. For example, length 5 gives 6 slots, 5 are
  // copied, and 5 are kept.
  const int length = GetWindowTextLengthW(window);
  if (length > 0) {
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    record.title = WideToUtf8(title);
  }
  return record;
}

std::vector<WindowRecord> ListTopLevelWindows() {
  // The module object lives until the function returns, past every callback that calls through the
  // pointer taken from it.
  const SystemModule dwm(L"dwmapi.dll");
  Listing listing;
  listing.dwmAttribute = dwm.Get<DwmGetWindowAttributeFunction>("DwmGetWindowAttribute");
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&listing));
  return std::move(listing.windows);
}

}  // namespace morrowlin::win32
