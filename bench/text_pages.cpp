// SPDX-License-Identifier: MIT
// Reads a set of pages of screen text through the program's own steps, as
// a capture's 文字识别 does (grey levels, the ground made even, the
// enlargement, MorrowlinText.dll and tessdata\ beside this tool, the joining
// of the words), and tells for each how much of its known text was read and
// how long the reading took once the engine was up:
//
//   text_pages.exe [READS] [PAGE]
//
// sample: the end-to-end scenario's six lines at 24 and 16 px; sample16 and
// sample24: the same lines all at one size; page and dark: the 1000x600 page
// of screen text, dark on white and light on a dark grey; notes: six 12 px
// lines alone; left and above: the same beside a dark block (a dark panel on
// the left, a dark toolbar above); image: the same beside a picture with
// dark and light parts; black: the same in a window over a black area that
// covers most of the rectangle; e2eblock, e2eleft and e2eblack: the
// scenario's 12 px lines under a dark toolbar, beside a dark panel and in a
// white window amid black; labels: e2eblock with light labels on the toolbar
// (not counted). Each page is read READS times (3 by default); the least and
// the middle time are printed, then what was read.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "capture/text/text_reading.h"
#include "core/bitmap_file.h"
#include "core/text_enlargement.h"
#include "core/text_even_ground.h"
#include "core/text_picture.h"
#include "platform/win32/dib_canvas.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text_recognition.h"
#include "screen_text_page.h"

namespace {

constexpr int kDefaultReads = 3;

using morrowlin::bench::Line;

struct Block {
    RECT rect;
    COLORREF colour;
};

struct Page {
    const char* name;
    int width;
    int height;
    COLORREF ground;
    COLORREF ink;
    std::vector<Block> blocks;
    std::vector<Line> lines;
    std::vector<Line> labels{};  // light text on the blocks, not counted
    bool photo = false;          // a picture of sky, hills and a sun at photoRect
    RECT photoRect{};
};

// The end-to-end sample's lines (tests/e2e/text_sample.cpp).
const wchar_t* const kSampleTexts[] = {L"截图工具 Screen 2026", L"文字识别测试",         L"Hello World 123",
                                       L"设置快捷键和保存目录", L"Version 1.0 build 42", L"复制到剪贴板：完成。"};
const int kSampleRows[] = {12, 52, 92, 142, 172, 202};

// Lines as a text editor shows them at 12 px.
const wchar_t* const kNotes[] = {
    L"会议记录 2026年12月14日",    L"The build runs on Linux and Windows.",
    L"请在周五之前提交测试报告。", L"Version 2.4.1 released on 2026-12-01",
    L"截图保存在 Pictures 文件夹", L"Total: 1284 files, 3.2 GB",
};

// The end-to-end scenario's lines beside a dark block (tests/e2e/text_sample.cpp).
const wchar_t* const kBlockTexts[] = {
    L"会议记录 2026年12月14日",    L"The build runs on Linux and Windows",
    L"请在周五之前提交测试报告。", L"Version 2.4.1 released on 2026-12-01",
    L"设置快捷键和保存目录",       L"Total: 1284 files, 3.2 GB",
};

std::vector<Line> BlockLines(int x, int y) {
    std::vector<Line> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back({kBlockTexts[i], x, y + i * 20, 12});
    return lines;
}

std::vector<Line> Sample(int only) {
    std::vector<Line> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back({kSampleTexts[i], 20, kSampleRows[i], only > 0 ? only : (i < 3 ? 24 : 16)});
    return lines;
}

std::vector<Line> Notes(int x, int y) {
    std::vector<Line> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back({kNotes[i], x, y + i * 20, 12});
    return lines;
}

std::vector<Page> Pages() {
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF darkGrey = RGB(30, 30, 30);
    const std::vector<Line> page(std::begin(morrowlin::bench::kScreenPage), std::end(morrowlin::bench::kScreenPage));
    std::vector<Page> pages;
    pages.push_back({"sample", 420, 260, white, black, {}, Sample(0)});
    pages.push_back({"sample16", 420, 260, white, black, {}, Sample(16)});
    pages.push_back({"sample24", 420, 260, white, black, {}, Sample(24)});
    pages.push_back({"page", 1000, 600, white, black, {}, page});
    pages.push_back({"dark", 1000, 600, darkGrey, RGB(220, 220, 220), {}, page});
    pages.push_back({"notes", 420, 200, white, black, {}, Notes(12, 30)});
    pages.push_back({"e2eblock", 420, 260, white, black, {{{0, 0, 420, 110}, RGB(43, 43, 43)}}, BlockLines(20, 125)});
    pages.push_back({"e2eleft", 560, 200, white, black, {{{0, 0, 240, 200}, RGB(32, 32, 32)}}, BlockLines(260, 30)});
    pages.push_back({"e2eblack", 420, 260, black, black, {{{80, 55, 340, 205}, white}}, BlockLines(92, 70)});
    Page labels{"labels", 420, 260, white, black, {{{0, 0, 420, 110}, RGB(43, 43, 43)}}, BlockLines(20, 125)};
    labels.labels = {{L"文件", 12, 20, 12},   {L"编辑", 60, 20, 12},  {L"查看", 108, 20, 12},
                     {L"Tools", 156, 20, 12}, {L"Help", 204, 20, 12}, {L"打开 保存 另存为 打印", 12, 60, 16}};
    pages.push_back(labels);
    pages.push_back({"left", 560, 200, white, black, {{{0, 0, 240, 200}, RGB(32, 32, 32)}}, Notes(260, 30)});
    pages.push_back({"above", 420, 260, white, black, {{{0, 0, 420, 110}, RGB(43, 43, 43)}}, Notes(12, 125)});
    Page image{"image", 640, 260, white, black, {}, Notes(12, 40)};
    image.photo = true;
    image.photoRect = {330, 10, 630, 250};
    pages.push_back(image);
    pages.push_back({"black", 900, 500, black, black, {{{300, 150, 620, 330}, white}}, Notes(312, 175)});
    return pages;
}

void DrawPhoto(std::uint8_t* bits, int width, const RECT& at) {
    const int w = at.right - at.left;
    const int h = at.bottom - at.top;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double r = 90 + 100.0 * y / h, g = 140 + 80.0 * y / h, b = 230;  // sky
            const double hill = h * (0.55 + 0.12 * std::sin(x * 0.045) + 0.05 * std::sin(x * 0.13));
            if (y > hill) {  // dark hills with some texture
                const double shade = 0.5 + 0.5 * std::sin(x * 0.7 + y * 0.3);
                r = 25 + 20 * shade;
                g = 60 + 30 * shade;
                b = 20 + 10 * shade;
            }
            const double dx = x - w * 0.75, dy = y - h * 0.25;
            if (dx * dx + dy * dy < 400) {  // sun
                r = 255;
                g = 230;
                b = 120;
            }
            std::uint8_t* pixel = bits + (static_cast<std::size_t>(at.top + y) * width + at.left + x) * 4;
            pixel[0] = static_cast<std::uint8_t>(b);
            pixel[1] = static_cast<std::uint8_t>(g);
            pixel[2] = static_cast<std::uint8_t>(r);
        }
    }
}

bool Draw(const morrowlin::win32::DibCanvas& canvas, const Page& page) {
    const RECT all{0, 0, page.width, page.height};
    const morrowlin::win32::GdiObject<HBRUSH> ground(CreateSolidBrush(page.ground));
    FillRect(canvas.dc(), &all, ground.get());
    for (const Block& block : page.blocks) {
        const morrowlin::win32::GdiObject<HBRUSH> brush(CreateSolidBrush(block.colour));
        FillRect(canvas.dc(), &block.rect, brush.get());
    }
    GdiFlush();
    if (page.photo)
        DrawPhoto(canvas.Bits(), page.width, page.photoRect);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(230, 230, 230));
    for (const Line& line : page.labels) {
        if (!morrowlin::bench::DrawLine(canvas.dc(), line))
            return false;
    }
    SetTextColor(canvas.dc(), page.ink);
    for (const Line& line : page.lines) {
        if (!morrowlin::bench::DrawLine(canvas.dc(), line))
            return false;
    }
    GdiFlush();
    return true;
}

double NowMs() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return morrowlin::win32::WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

// The longest common subsequence of the two texts' characters, blanks left out.
std::size_t CharactersMatched(const std::wstring& want, const std::wstring& got) {
    std::wstring a, b;
    for (wchar_t c : want)
        if (c != L' ' && c != L'\n')
            a += c;
    for (wchar_t c : got)
        if (c != L' ' && c != L'\n')
            b += c;
    std::vector<std::size_t> previous(b.size() + 1, 0), current(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::size_t NonBlank(const std::wstring& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](wchar_t c) { return c != L' ' && c != L'\n'; }));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int reads = argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultReads;
    const std::string only = argc > 2 ? morrowlin::win32::WideToUtf8(argv[2]) : "";
    morrowlin::win32::Win32TextRecognition recognition(ProgramFolder());
    bool started = false;
    for (const Page& page : Pages()) {
        if (!only.empty() && only != page.name)
            continue;
        const morrowlin::win32::DibCanvas canvas(page.width, page.height);
        if (!canvas || !Draw(canvas, page)) {
            std::printf("%s: cannot draw the page\n", page.name);
            return 1;
        }
        const morrowlin::PixelRect area{0, 0, page.width, page.height};
        auto file = morrowlin::BitmapFileFrom32BitRows(canvas.Bits(), area, area);
        if (!file)
            return 1;
        const morrowlin::Picture picture{std::move(*file), {page.width, page.height}};
        if (!started) {
            // The engine starts at the first use, not timed.
            morrowlin::ReadText(recognition, picture);
            started = true;
        }
        // The evening of the ground alone, as ReadText does it.
        const morrowlin::GreyPicture grey = morrowlin::ToGrey({.pixels = canvas.Bits(),
                                                               .width = page.width,
                                                               .height = page.height,
                                                               .stride = page.width * 4,
                                                               .bytesPerPixel = 4});
        std::vector<double> evening;
        for (int i = 0; i < 5; ++i) {
            morrowlin::GreyPicture copy = grey;
            const double start = NowMs();
            morrowlin::EvenTheGround(copy);
            evening.push_back(NowMs() - start);
        }
        std::sort(evening.begin(), evening.end());
        std::vector<double> times;
        morrowlin::TextReading reading;
        for (int i = 0; i < reads; ++i) {
            const double start = NowMs();
            reading = morrowlin::ReadText(recognition, picture);
            times.push_back(NowMs() - start);
        }
        std::sort(times.begin(), times.end());
        std::wstring want;
        for (const Line& line : page.lines)
            want += std::wstring(line.text) + L"\n";
        const std::wstring got = morrowlin::win32::Utf8ToWide(reading.text);
        std::size_t exact = 0;
        for (const Line& line : page.lines) {
            if ((L"\n" + got + L"\n").find(L"\n" + std::wstring(line.text) + L"\n") != std::wstring::npos)
                ++exact;
        }
        std::printf(
            "== %s %dx%d x%d: lines exact %zu/%zu, characters %zu/%zu, least %.0f ms, middle %.0f ms; evening the "
            "ground %.1f ms\n",
            page.name, page.width, page.height, reading.enlargement, exact, page.lines.size(),
            CharactersMatched(want, got), NonBlank(want), times.front(), times[times.size() / 2],
            evening[evening.size() / 2]);
        std::printf("%s\n", reading.text.c_str());
    }
    return 0;
}
