// SPDX-License-Identifier: MIT
// What the scenarios' test windows share: a borderless window shown at a
// fixed place, and its message loop.
#pragma once

#include <windows.h>

namespace e2e {

// Registers `className` for `procedure`, shows a borderless window of it at
// x, y (width x height) and dispatches messages until the window posts its
// quit. Returns the exit code: 0, or 1 when the window could not be made.
inline int RunTestWindow(const wchar_t* className, const wchar_t* title, WNDPROC procedure, DWORD extendedStyle, int x,
                         int y, int width, int height) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    // IDC_ARROW is a number, whichever character set the program was built for.
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    if (!RegisterClassW(&windowClass))
        return 1;
    if (!CreateWindowExW(extendedStyle, className, title, WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                         instance, nullptr))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace e2e
