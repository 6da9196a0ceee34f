// SPDX-License-Identifier: MIT
// The page of screen text the text benchmarks read, in the font the
// end-to-end tests draw with.
#pragma once

#include <windows.h>

#include <cwchar>

#include "platform/win32/win32_handles.h"

namespace morrowlin::bench {

inline constexpr wchar_t kFontFace[] = L"WenQuanYi Micro Hei";

struct Line {
    const wchar_t* text;
    int x;
    int y;
    int pixelHeight;
};

// Draws `line` into `dc` in its own size of the font, in the colour and
// background mode already chosen; false when the font or the text could not
// be had.
inline bool DrawLine(HDC dc, const Line& line) {
    const win32::GdiObject<HFONT> font(CreateFontW(-line.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                                   DEFAULT_QUALITY, DEFAULT_PITCH, kFontFace));
    if (!font)
        return false;
    const win32::SelectedObject selected(dc, font.get());
    return TextOutW(dc, line.x, line.y, line.text, static_cast<int>(std::wcslen(line.text))) != FALSE;
}

// A file list as a window shows it: a menu, a heading, columns, sentences of
// Chinese and English, a status line; 15 lines in 1000x600.
inline constexpr Line kScreenPage[] = {
    {L"文件  编辑  查看  收藏  工具  帮助", 10, 10, 16},
    {L"截图工具 Screen 2026 使用说明", 10, 44, 24},
    {L"名称                      修改日期              类型          大小", 10, 90, 16},
    {L"截图_20261213_214700.png     2026/12/13 21:47    PNG 图片      148 KB", 10, 120, 16},
    {L"使用说明.txt                 2026/12/01 09:05    文本文档        6 KB", 10, 150, 16},
    {L"config.ini                   2026/11/30 18:22    配置设置        2 KB", 10, 180, 16},
    {L"Morrowlin.exe                2026/12/14 00:53    应用程序     1273 KB", 10, 210, 16},
    {L"MorrowlinText.dll            2026/12/14 00:54    应用程序扩展 4354 KB", 10, 240, 16},
    {L"tessdata                     2026/12/14 00:54    文件夹", 10, 270, 16},
    {L"按 Ctrl+O 识别选区中的文字，识别结果可以编辑后复制。", 10, 320, 16},
    {L"The quick brown fox jumps over the lazy dog 0123456789.", 10, 350, 16},
    {L"选区较小时，文字会先放大再识别；全角标点保持原样。", 10, 380, 16},
    {L"Recognition runs offline on every Windows the program runs on.", 10, 410, 16},
    {L"截图后可以贴图、保存或复制到剪贴板。", 10, 470, 16},
    {L"已选择 1 个项目  共 6 个项目  可用空间 12.5 GB", 10, 560, 16},
};

}  // namespace morrowlin::bench
