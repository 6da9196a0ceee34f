// SPDX-License-Identifier: MIT
// A window for the recording scenario: W x H at X,Y, filled with one of four
// known colours, the next every 200 ms, round and round (or always the first
// with "still"). It stays until its process is ended.
//
//   colour_cycle.exe X Y W H [still]
#define UNICODE
#define _UNICODE
#include <windows.h>

#include <cwchar>
#include <cwctype>

#include "test_window.h"

namespace {

constexpr wchar_t kClass[] = L"MorrowlinColourCycle";
// The scenario expects exactly these, in this order.
constexpr COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
constexpr UINT kStepMs = 200;
int shown = 0;
bool still = false;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (!still)
                SetTimer(window, 1, kStepMs, nullptr);
            return 0;
        case WM_TIMER:
            shown = (shown + 1) % 4;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            RECT all{};
            GetClientRect(window, &all);
            HBRUSH brush = CreateSolidBrush(kColours[shown]);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 5)
        return 2;
    const int x = _wtoi(args[1]), y = _wtoi(args[2]), width = _wtoi(args[3]), height = _wtoi(args[4]);
    still = count > 5 && std::wcscmp(args[5], L"still") == 0;
    return e2e::RunTestWindow(kClass, L"ColourCycle", Procedure, WS_EX_TOOLWINDOW, x, y, width, height);
}
