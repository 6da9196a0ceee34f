// SPDX-License-Identifier: MIT
#include "driver_windows.h"

#include "driver_common.h"

#include <array>

namespace driver {

namespace {

// An empty wanted string or "*" matches any actual string. Otherwise the match is exact and
// case-sensitive.
bool matches(const std::wstring& wanted, const std::wstring& actual) {
    return wanted.empty() || wanted == L"*" || wanted == actual;
}

// Shared by EnumWindows and EnumChildWindows. The LPARAM is the address of the vector to fill, and
// TRUE keeps the walk going.
BOOL CALLBACK collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The tray hosts of Wine's stand-alone tray and of a regular taskbar, and the
// window classes its icons have been given over the versions.
constexpr std::array kTrayHosts{L"__winex11_standalone_tray", L"Shell_TrayWnd"};
// tray_icons compares both lists against whole class names, so a class that only contains one of
// these names does not count.
constexpr std::array kTrayIcons{L"__winex11_tray_icon", L"__wine_tray_icon"};

}  // namespace

// matches(x, L"") holds only for an empty or "*" value, so wildcard fields are left out. {title
// "Notes", visible_only} gives "a window titled \"Notes\"", and substr(2) drops the "a " to make
// "a visible window titled \"Notes\"".
std::wstring WindowQuery::describe() const {
    std::wstring text = L"a window";
    if (!matches(title, L"")) {
        text += L" titled \"" + title + L"\"";
    }
    if (!matches(cls, L"")) {
        text += L" of class " + cls;
    }
    return visible_only ? L"a visible " + text.substr(2) : text;
}

std::vector<HWND> top_level_windows() {
    std::vector<HWND> windows;
    // The return value of EnumWindows is not checked, so a failed walk gives a shorter or empty
    // list.
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// EnumChildWindows reaches children at every depth. The class filter runs afterwards, so an empty
// cls returns every descendant.
std::vector<HWND> descendants(HWND parent, const std::wstring& cls) {
    std::vector<HWND> all;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> found;
    for (HWND child : all) {
        if (matches(cls, class_name(child))) {
            found.push_back(child);
        }
    }
    return found;
}

// Returns the first descendant, at any depth, that carries the id, or null when none does.
HWND control_by_id(HWND parent, int id) {
    for (HWND child : descendants(parent, L"")) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

HWND wait_visible_child(HWND parent, const std::wstring& text) {
    HWND found = nullptr;
    wait_until(L"a visible child with the text " + text, [&] {
        for (HWND child : descendants(parent, L"")) {
            if (IsWindowVisible(child) && window_text(child) == text)
                found = child;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    // GW_CHILD gives the topmost direct child and GW_HWNDNEXT walks down the Z order. Unlike
    // descendants(), grandchildren are not included.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        found.push_back(child);
    }
    return found;
}

HWND focused_window(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // GetGUIThreadInfo reports focus per thread, so this works for another process's window. A
    // thread id of 0 means the handle is not a window, and null is returned.
    return thread && GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

void settle(HWND window, int trips) {
    for (int trip = 0; trip < trips; ++trip) {
        DWORD_PTR ignored = 0;
        // Each trip is a synchronous WM_NULL that returns only after the target thread has handled
        // it. A thread that does not answer within timeout_ms() is reported through fail, with the
        // handle as a number and the wait in whole seconds.
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout_ms(), &ignored)) {
            fail(L"window " + std::to_wstring(reinterpret_cast<UINT_PTR>(window)) + L" does not answer within " +
                 std::to_wstring(timeout_ms() / 1000) + L" s");
        }
    }
}

bool shown_on_screen(HWND window) {
    if (!IsWindowVisible(window)) {
        return false;
    }
    // A window beside the monitors, or of no size, is shown to the system
    // but not to the user.
    RECT place{};
    GetWindowRect(window, &place);
    // This is the same virtual-screen rectangle that virtual_screen() builds. IntersectRect
    // returns FALSE when the overlap is empty, which also covers a window of zero width or height.
    const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT common{};
    return IntersectRect(&common, &place, &screen) != FALSE;
}

std::wstring class_name(HWND window) {
    wchar_t buffer[256] = {};
    // 256 characters is the longest class name the system allows. The buffer starts zeroed, so the
    // returned string ends at the first NUL.
    GetClassNameW(window, buffer, 256);
    return buffer;
}

namespace {
DWORD_PTR text_length(HWND window) {
    DWORD_PTR length = 0;
    // With SMTO_ABORTIFHUNG, a window the system judges hung fails at once instead of holding the
    // caller for the full 5 s. The length does not count the terminator.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        fail(L"window " + std::to_wstring(reinterpret_cast<UINT_PTR>(window)) + L" does not answer WM_GETTEXTLENGTH");
    }
    return length;
}
}  // namespace

std::wstring window_text(HWND window) {
    // A window may replace its text between the question of its length and the
    // copy (a "working…" line giving way to the answer), which would cut the
    // new text to the old length: copy again until the length agrees.
    constexpr int kAttempts = 20;
    std::wstring text;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const DWORD_PTR length = text_length(window);
        // One extra unit for the terminator that WM_GETTEXT writes. The wParam is the buffer size
        // including that unit.
        text.assign(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                            5000, &copied);
        // copied excludes the terminator, so resizing to it drops the NUL and any unused room.
        text.resize(copied);
        // Example: the length is 10, then the window's text becomes 25 characters. Either copied
        // is cut short or the second length check reads 25, so the loop copies again. After 20
        // disagreeing attempts, the last copy is returned as it is.
        if (copied == length && text_length(window) == length) {
            break;
        }
    }
    return text;
}

bool set_window_text(HWND window, const std::wstring& text) {
    DWORD_PTR result = 0;
    // True only when the message was delivered in time and the window returned nonzero for
    // WM_SETTEXT.
    return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                               &result) &&
           result;
}

HWND find_window(const WindowQuery& query) {
    for (HWND window : top_level_windows()) {
        // The cheaper checks on visibility and class run before the title is read. The first
        // window to pass all three checks, in the order top_level_windows() gives, is returned.
        if (query.visible_only && !shown_on_screen(window)) {
            continue;
        }
        if (!matches(query.cls, class_name(window))) {
            continue;
        }
        // The caption as the system keeps it: no message to a window that may be busy.
        wchar_t title[512] = {};
        // Up to 511 characters are read. A longer caption is cut there, so a wanted title longer
        // than that never matches.
        InternalGetWindowText(window, title, 512);
        if (matches(query.title, title)) {
            return window;
        }
    }
    return nullptr;
}

HWND wait_window(const WindowQuery& query) {
    return wait_until(query.describe(), [&] { return find_window(query); });
}

void wait_no_window(const WindowQuery& query) {
    // Reuses describe() without its leading "a ", giving for example "no visible window titled
    // \"Notes\" to remain".
    wait_until(L"no " + query.describe().substr(2) + L" to remain", [&] { return find_window(query) == nullptr; });
}

void wait_closed(HWND window, const std::wstring& what) {
    // A window that still exists but is hidden, or has moved entirely off the monitors, counts as
    // closed.
    wait_until(what + L" to close", [&] { return !IsWindow(window) || !shown_on_screen(window); });
}

WindowInfo describe_window(HWND window) {
    WindowInfo info{};
    info.handle = window;
    info.cls = class_name(window);
    wchar_t title[512] = {};
    InternalGetWindowText(window, title, 512);
    info.title = title;
    GetWindowRect(window, &info.rect);
    // visible is judged by shown_on_screen, so a window placed beside every monitor reads false
    // even when its WS_VISIBLE style is set.
    info.visible = shown_on_screen(window);
    info.topmost = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    GetWindowThreadProcessId(window, &info.pid);
    return info;
}

std::vector<HWND> tray_icons() {
    std::vector<HWND> icons;
    for (HWND window : top_level_windows()) {
        const std::wstring cls = class_name(window);
        bool host = false;
        // A class is tested against both lists. A top-level icon window is kept directly, and only
        // host windows have their descendants searched.
        for (const wchar_t* name : kTrayHosts) {
            host = host || cls == name;
        }
        bool icon = false;
        for (const wchar_t* name : kTrayIcons) {
            icon = icon || cls == name;
        }
        if (icon && IsWindowVisible(window)) {
            icons.push_back(window);  // an icon docked straight into an X tray
        }
        if (!host) {
            continue;
        }
        // Descendants at any depth are searched, and only icons that are themselves visible are
        // kept.
        for (HWND child : descendants(window, L"")) {
            const std::wstring child_cls = class_name(child);
            for (const wchar_t* name : kTrayIcons) {
                if (child_cls == name && IsWindowVisible(child)) {
                    icons.push_back(child);
                }
            }
        }
    }
    return icons;
}

HWND open_menu() {
    // "#32768" is the system's window class for popup menus. Any title matches, but only a menu
    // shown on screen counts.
    return find_window({L"", L"#32768", true});
}

}  // namespace driver
