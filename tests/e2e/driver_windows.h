// SPDX-License-Identifier: MIT
// Finding and reading other processes' windows: top-level windows by title
// and class, dialogs and their controls, the notification-area icons and
// popup menus.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// What a command looks for. An empty or "*" title or class matches any.
struct WindowQuery {
    std::wstring title;
    std::wstring cls;
    bool visible_only = false;

    std::wstring describe() const;
};

HWND find_window(const WindowQuery& query);
HWND wait_window(const WindowQuery& query);
void wait_no_window(const WindowQuery& query);
// Waits until `window` is destroyed or hidden.
void wait_closed(HWND window, const std::wstring& what);

std::wstring class_name(HWND window);
// The text of any window, also a control of another process (WM_GETTEXT).
std::wstring window_text(HWND window);
bool set_window_text(HWND window, const std::wstring& text);
// Visible and over some part of the monitors.
bool shown_on_screen(HWND window);

struct WindowInfo {
    HWND handle;
    std::wstring cls;
    std::wstring title;
    RECT rect;
    bool visible;
    bool topmost;
    DWORD pid;
};
WindowInfo describe_window(HWND window);
std::vector<HWND> top_level_windows();

// Child controls of `parent` (all depths) whose class is `cls` (any if empty).
std::vector<HWND> descendants(HWND parent, const std::wstring& cls);
HWND control_by_id(HWND parent, int id);
// Waits for a visible child of `parent` (any depth) whose text is `text`;
// the last such in the order descendants() gives.
HWND wait_visible_child(HWND parent, const std::wstring& text);
// The direct children of `parent` in their stacking order, which for controls
// is the order they were created in.
std::vector<HWND> children(HWND parent);
// The control that has the keyboard focus in the thread of `window`, if any.
HWND focused_window(HWND window);

// Returns once the thread of `window` has handled at least `trips` - 1 of the
// messages queued for it before the call: each WM_NULL round trip is answered
// only when the thread next asks for a message.
void settle(HWND window, int trips);

// The icons of the notification area that are shown on screen.
std::vector<HWND> tray_icons();

// The visible popup menu, if one is open.
HWND open_menu();

}  // namespace driver
