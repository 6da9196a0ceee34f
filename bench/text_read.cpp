// SPDX-License-Identifier: MIT
// Times the program's text recognition in process, as the program reads a
// rectangle: MorrowlinText.dll and tessdata\ beside this tool, a 1000x600
// page of screen text drawn by GDI in the fonts and sizes of a window's
// menus, lists and status line, read through the same steps as a capture's
// (grey levels, enlargement, the engine, the joining of the words).
//
//   text_read.exe light|dark|columns [READS]
//
// light: dark text on white; dark: the same page light on a dark grey, as a
// dark-mode window shows it; columns: two blocks of lines side by side.
// Prints the engine's start (a blank picture read first), the first reading
// of the page apart from the later ones, their least and middle times on the
// clock and in processor time, the process's private memory before and
// after, and the text of the last reading.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture/text/text_reading.h"
#include "core/bitmap_file.h"
#include "platform/win32/dib_canvas.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text_recognition.h"
#include "screen_text_page.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;
constexpr int kDefaultReads = 5;

using morrowlin::bench::Line;

// Two blocks: a list on the left, a paragraph on the right, their lines at
// different heights, so that reading across would mix them.
const Line kColumns[] = {
    {L"设置", 20, 20, 24},
    {L"快捷键", 20, 70, 16},
    {L"保存目录", 20, 100, 16},
    {L"文件名格式", 20, 130, 16},
    {L"Recent files", 20, 160, 16},
    {L"关于", 20, 190, 16},
    {L"截图后可以贴图、保存或复制。", 420, 80, 16},
    {L"The picture is kept until", 420, 112, 16},
    {L"the next capture replaces it.", 420, 144, 16},
    {L"选区较小时，文字会先放大。", 420, 176, 16},
    {L"Press Esc to close the window.", 420, 208, 16},
};

double NowMs() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The process's processor time, all threads: on a busy machine a steadier
// measure of the work than the time on the clock.
double ProcessorMs() {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    constexpr double kTicksPerMs = 10000.0;
    return (ticks(kernel) + ticks(user)) / kTicksPerMs;
}

double PrivateMegabytes() {
    // The committed private bytes (Wine leaves PrivateUsage at 0).
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
}

bool Draw(const morrowlin::win32::DibCanvas& canvas, const Line* lines, std::size_t count, bool dark) {
    const RECT all{0, 0, kWidth, kHeight};
    const morrowlin::win32::GdiObject<HBRUSH> background(CreateSolidBrush(dark ? RGB(30, 30, 30) : RGB(255, 255, 255)));
    FillRect(canvas.dc(), &all, background.get());
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), dark ? RGB(220, 220, 220) : RGB(0, 0, 0));
    for (std::size_t i = 0; i < count; ++i) {
        if (!morrowlin::bench::DrawLine(canvas.dc(), lines[i]))
            return false;
    }
    GdiFlush();
    return true;
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return morrowlin::win32::WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring kind = argc > 1 ? argv[1] : L"light";
    const int reads = argc > 2 ? std::max(1, _wtoi(argv[2])) : kDefaultReads;
    const bool columns = kind == L"columns";
    const bool dark = kind == L"dark";

    const morrowlin::win32::DibCanvas canvas(kWidth, kHeight);
    if (!canvas || !Draw(canvas, columns ? kColumns : morrowlin::bench::kScreenPage,
                         columns ? std::size(kColumns) : std::size(morrowlin::bench::kScreenPage), dark)) {
        std::printf("cannot draw the page\n");
        return 1;
    }
    const morrowlin::PixelRect area{0, 0, kWidth, kHeight};
    auto file = morrowlin::BitmapFileFrom32BitRows(canvas.Bits(), area, area);
    if (!file)
        return 1;
    const morrowlin::Picture picture{std::move(*file), {kWidth, kHeight}};

    morrowlin::win32::Win32TextRecognition recognition(ProgramFolder());
    const double before = PrivateMegabytes();
    // The engine starts at the first use: a blank picture of the same size
    // times the start with next to no reading.
    const morrowlin::win32::DibCanvas blankCanvas(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(blankCanvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiFlush();
    auto blankFile = morrowlin::BitmapFileFrom32BitRows(blankCanvas.Bits(), area, area);
    if (!blankFile)
        return 1;
    const double startAt = NowMs();
    const morrowlin::TextReading blank =
        morrowlin::ReadText(recognition, morrowlin::Picture{std::move(*blankFile), {kWidth, kHeight}});
    const double started = NowMs() - startAt;
    if (blank.kind != morrowlin::TextReading::Kind::kNothingFound) {
        std::printf("the engine did not start: %s\n", blank.detail.c_str());
        return 1;
    }
    std::printf("engine started (with a blank picture read) in %.0f ms, private memory %.1f MB more\n", started,
                PrivateMegabytes() - before);
    std::vector<double> later;
    std::vector<double> laterWork;
    morrowlin::TextReading reading;
    double first = 0;
    double firstWork = 0;
    for (int i = 0; i <= reads; ++i) {
        const double start = NowMs();
        const double startWork = ProcessorMs();
        reading = morrowlin::ReadText(recognition, picture);
        const double took = NowMs() - start;
        const double work = ProcessorMs() - startWork;
        if (reading.kind != morrowlin::TextReading::Kind::kText) {
            std::printf("no text: %s\n", reading.detail.c_str());
            return 1;
        }
        if (i == 0) {
            first = took;
            firstWork = work;
        } else {
            later.push_back(took);
            laterWork.push_back(work);
        }
    }
    std::sort(later.begin(), later.end());
    std::sort(laterWork.begin(), laterWork.end());
    std::printf("%ls %dx%d, enlarged %dx: first %.0f ms, then min %.0f median %.0f ms over %zu\n", kind.c_str(), kWidth,
                kHeight, reading.enlargement, first, later.front(), later[later.size() / 2], later.size());
    std::printf("processor time: first %.0f ms, then min %.0f median %.0f ms\n", firstWork, laterWork.front(),
                laterWork[laterWork.size() / 2]);
    std::printf("private memory %.1f MB before, %.1f MB after\n", before, PrivateMegabytes());
    std::printf("%s\n", reading.text.c_str());
    return 0;
}
