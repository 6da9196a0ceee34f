// SPDX-License-Identifier: MIT
// A window of known text for the text-recognition scenario: lines in
// Chinese, English and digits, some with full-width punctuation, drawn by
// GDI in WenQuanYi Micro Hei at 24 and at 16 px, black on white, with its
// top-left corner at X,Y. It stays until its process is ended. With "page",
// a 1000x600 window of screen text (a window's menu, a file list, a status
// line) to time the reading of a large region. With "block", 12 px lines under
// a dark toolbar as wide as the window, as a rectangle over an editor takes
// them; with "black", the same lines in a small white window amid black,
// which covers most of the window.
//
//   text_sample.exe X Y [page|block|black]
#include <windows.h>

#include <cwchar>
#include <span>

#include "test_window.h"

namespace {

constexpr wchar_t kClass[] = L"MorrowlinTextSample";
constexpr wchar_t kFontFace[] = L"WenQuanYi Micro Hei";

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
constexpr SIZE kLinesSize{420, 260};

const Line kPage[] = {
    {L"文件  编辑  查看  收藏  工具  帮助", 10, 16},
    {L"截图工具 Screen 2026 使用说明", 44, 24},
    {L"名称                      修改日期              类型          大小", 90, 16},
    {L"截图_20261213_214700.png     2026/12/13 21:47    PNG 图片      148 KB", 120, 16},
    {L"使用说明.txt                 2026/12/01 09:05    文本文档        6 KB", 150, 16},
    {L"config.ini                   2026/11/30 18:22    配置设置        2 KB", 180, 16},
    {L"Morrowlin.exe                2026/12/14 00:53    应用程序     1273 KB", 210, 16},
    {L"MorrowlinText.dll            2026/12/14 00:54    应用程序扩展 4354 KB", 240, 16},
    {L"tessdata                     2026/12/14 00:54    文件夹", 270, 16},
    {L"按 Ctrl+O 识别选区中的文字，识别结果可以编辑后复制。", 320, 16},
    {L"The quick brown fox jumps over the lazy dog 0123456789.", 350, 16},
    {L"选区较小时，文字会先放大再识别；全角标点保持原样。", 380, 16},
    {L"Recognition runs offline on every Windows the program runs on.", 410, 16},
    {L"已选择 1 个项目  共 6 个项目  可用空间 12.5 GB", 560, 16},
};
constexpr SIZE kPageSize{1000, 600};

// The scenario expects exactly these lines too; the block above them is
// ground.
const Line kBlockLines[] = {
    {L"会议记录 2026年12月14日", 125, 12},    {L"The build runs on Linux and Windows", 145, 12},
    {L"请在周五之前提交测试报告。", 165, 12}, {L"Version 2.4.1 released on 2026-12-01", 185, 12},
    {L"设置快捷键和保存目录", 205, 12},       {L"Total: 1284 files, 3.2 GB", 225, 12},
};
// The same lines in a white window amid black.
const Line kWindowLines[] = {
    {kBlockLines[0].text, 70, 12},  {kBlockLines[1].text, 90, 12},  {kBlockLines[2].text, 110, 12},
    {kBlockLines[3].text, 130, 12}, {kBlockLines[4].text, 150, 12}, {kBlockLines[5].text, 170, 12},
};
constexpr RECT kLightWindow{80, 55, 340, 205};
constexpr int kLightWindowTextLeft = 92;
constexpr RECT kDarkBlock{0, 0, 420, 110};
constexpr COLORREF kDarkBlockColour = RGB(43, 43, 43);

std::span<const Line> shown = kLines;
SIZE size = kLinesSize;
bool withBlock = false;
bool amidBlack = false;
int textLeft = 20;

void Paint(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (amidBlack) {
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FillRect(dc, &kLightWindow, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    if (withBlock) {
        HBRUSH dark = CreateSolidBrush(kDarkBlockColour);
        FillRect(dc, &kDarkBlock, dark);
        DeleteObject(dark);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const Line& line : shown) {
        HFONT font = CreateFontW(-line.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kFontFace);
        HGDIOBJ old = SelectObject(dc, font);
        TextOutW(dc, textLeft, line.y, line.text, static_cast<int>(std::wcslen(line.text)));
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
    if (argc == 4 && std::wcscmp(argv[3], L"page") == 0) {
        shown = kPage;
        size = kPageSize;
    } else if (argc == 4 && std::wcscmp(argv[3], L"block") == 0) {
        shown = kBlockLines;
        withBlock = true;
    } else if (argc == 4 && std::wcscmp(argv[3], L"black") == 0) {
        shown = kWindowLines;
        amidBlack = true;
        textLeft = kLightWindowTextLeft;
    } else if (argc != 3) {
        return 2;
    }
    const int x = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    const int y = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    return e2e::RunTestWindow(kClass, L"TextSample", Procedure, WS_EX_TOOLWINDOW, x, y, size.cx, size.cy);
}
