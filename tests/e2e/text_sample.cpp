// SPDX-License-Identifier: MIT
// A window of known text for the text-recognition scenario: lines in
// Chinese, English and digits, some with full-width punctuation, drawn by
// GDI in WenQuanYi Micro Hei at 24 and at 16 px, black on white, with its
// top-left corner at X,Y. It stays until its process is ended.
//
//   text_sample.exe X Y
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kClass[] = L"MorrowlinTextSample";
constexpr wchar_t kFontFace[] = L"WenQuanYi Micro Hei";
constexpr int kWidth = 420;
constexpr int kHeight = 260;

struct Line {
    const wchar_t* text;
    int y;
    int pixelHeight;
};

// The scenario expects exactly these lines, in this order.
const Line kLines[] = {
    {L"截图工具 Screen 2026", 12, 24},  {L"文字识别测试", 52, 24},          {L"Hello World 123", 92, 24},
    {L"设置快捷键和保存目录", 142, 16}, {L"Version 1.0 build 42", 172, 16}, {L"复制到剪贴板：完成。", 202, 16},
};

void Paint(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const Line& line : kLines) {
        HFONT font = CreateFontW(-line.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kFontFace);
        HGDIOBJ old = SelectObject(dc, font);
        TextOutW(dc, 20, line.y, line.text, static_cast<int>(std::wcslen(line.text)));
        SelectObject(dc, old);
        DeleteObject(font);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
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

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return 2;
    const int x = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    const int y = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    WNDCLASSW type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kClass;
    if (!RegisterClassW(&type))
        return 1;
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"TextSample", WS_POPUP | WS_VISIBLE, x, y, kWidth, kHeight,
                                  nullptr, nullptr, type.hInstance, nullptr);
    if (!window)
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
