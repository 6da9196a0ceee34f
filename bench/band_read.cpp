// SPDX-License-Identifier: MIT
// Whether reading a screen region in horizontal bands (one BitBlt per band
// into the rows of one bottom-up 24-bit DIB section, as a capture that
// encodes while it reads would) costs more than one BitBlt of the whole
// region, under this Wine. Run by hand (BENCHMARKS.md holds a run and the
// command); not a test.
//
//   band_read --x X --y Y --w W --h H [--rounds N] [--bands "0 256 128 64 32 16"]
//
// A band height of 0 is the single read. Each round reads the region once at
// every band height, in an order that turns by one each round, so that a
// machine whose load drifts moves every height alike. Times run from GetDC
// to the end of the last BitBlt (and GdiFlush), as the Win32 floor's grab
// does. Prints one line per band height: the median, the least and the
// most, the median of the slowest band's time and of the first band's.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "bench_win32.h"
#include "floor_capture.h"

namespace {

using bench::Die;
using bench::Fixed;
using bench::Ms;
using bench::NowNs;
using bench::floor::InfoFor;
using bench::floor::Region;

struct Read {
    std::int64_t total;
    std::int64_t firstBand;
    std::int64_t slowestBand;
};

Read ReadInBands(const Region& r, int bandHeight) {
    const BITMAPINFO info = InfoFor(r.w, r.h);
    Read read{};
    const std::int64_t start = NowNs();
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!screen || !memory || !bitmap || !bits)
        Die("cannot set up the capture");
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const int step = bandHeight <= 0 ? r.h : bandHeight;
    for (int top = 0; top < r.h; top += step) {
        const std::int64_t bandStart = NowNs();
        const int rows = std::min(step, r.h - top);
        if (!BitBlt(memory, 0, top, r.w, rows, screen, r.x, r.y + top, SRCCOPY))
            Die("BitBlt failed");
        GdiFlush();
        const std::int64_t band = NowNs() - bandStart;
        if (top == 0)
            read.firstBand = band;
        read.slowestBand = std::max(read.slowestBand, band);
    }
    read.total = NowNs() - start;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return read;
}

double Median(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    return Ms(values[values.size() / 2]);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bench::Options options(argc, argv, 1);
    const Region region{static_cast<int>(options.Number(L"x")), static_cast<int>(options.Number(L"y")),
                        static_cast<int>(options.Number(L"w")), static_cast<int>(options.Number(L"h"))};
    const long rounds = options.Number(L"rounds", 21);
    std::vector<int> heights;
    std::wistringstream list(options.Text(L"bands", L"0 256 128 64 32 16"));
    for (int height; list >> height;)
        heights.push_back(height);
    if (heights.empty() || rounds <= 0)
        Die("nothing to measure");

    std::vector<std::vector<Read>> reads(heights.size());
    for (long round = -1; round < rounds; ++round) {  // the first round warms up, unrecorded
        for (std::size_t i = 0; i < heights.size(); ++i) {
            const std::size_t which = (i + static_cast<std::size_t>(round + 1)) % heights.size();
            const Read read = ReadInBands(region, heights[which]);
            if (round >= 0)
                reads[which].push_back(read);
            Sleep(30);
        }
    }
    for (std::size_t i = 0; i < heights.size(); ++i) {
        std::vector<std::int64_t> totals, firsts, slowest;
        for (const Read& read : reads[i]) {
            totals.push_back(read.total);
            firsts.push_back(read.firstBand);
            slowest.push_back(read.slowestBand);
        }
        const auto [least, most] = std::minmax_element(totals.begin(), totals.end());
        const int bands = heights[i] <= 0 ? 1 : (region.h + heights[i] - 1) / heights[i];
        bench::Say("band_height=" + std::to_string(heights[i]) + " bands=" + std::to_string(bands) +
                   " median_ms=" + Fixed(Median(totals)) + " min_ms=" + Fixed(Ms(*least)) +
                   " max_ms=" + Fixed(Ms(*most)) + " first_band_ms=" + Fixed(Median(firsts)) +
                   " slowest_band_ms=" + Fixed(Median(slowest)) + " n=" + std::to_string(totals.size()));
    }
    return 0;
}
