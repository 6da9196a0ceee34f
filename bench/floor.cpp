// SPDX-License-Identifier: MIT
// The least a Win32 program under this Wine can do to put a screen region in
// a .bmp file, timed inside the process with QueryPerformanceCounter:
// GetDC(0), CreateCompatibleDC, a 24-bit CreateDIBSection, BitBlt of the
// region and one WriteFile of headers and pixels.
//
//   floor --x X --y Y --w W --h H --out FILE --count N [--mode single|program]
//
// single: the DIB section lives in a section object 56 bytes in, with the
//   file's 54 header bytes written just before its pixels, so one WriteFile
//   of one buffer writes the whole file and nothing is copied.
// program: the steps a capture of the program takes, for comparison: the
//   pixels copied into a new buffer behind the headers, the device contexts
//   and the bitmap released, then the buffer written to FILE.partial, closed
//   and renamed to FILE.
//
// Prints one line per capture: "floor total=MS grab=MS write=MS" (grab: from
// GetDC to the end of BitBlt; write: the rest until the file is complete).
// FILE is deleted after each capture, outside the timing, so each capture
// makes a new file as the program does. --warmup captures (default 1) go
// first, unprinted.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_win32.h"
#include "floor_capture.h"

namespace {

using bench::Die;
using bench::Fixed;
using bench::Ms;
using bench::NowNs;
using namespace bench::floor;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bench::Options options(argc, argv, 1);
    const Region region{static_cast<int>(options.Number(L"x")), static_cast<int>(options.Number(L"y")),
                        static_cast<int>(options.Number(L"w")), static_cast<int>(options.Number(L"h"))};
    const std::wstring path = options.Text(L"out");
    const long count = options.Number(L"count");
    const std::wstring mode = options.Text(L"mode", L"single");
    if (mode != L"single" && mode != L"program")
        Die("--mode is single or program");
    DeleteFileW(path.c_str());
    for (long i = -options.Number(L"warmup", 1); i < count; ++i) {
        const Times t = mode == L"single" ? CaptureSingle(region, path) : CaptureLikeProgram(region, path);
        if (i >= 0)
            bench::Say("floor total=" + Fixed(Ms(t.written - t.start)) + " grab=" + Fixed(Ms(t.grabbed - t.start)) +
                       " write=" + Fixed(Ms(t.written - t.grabbed)));
        if (!DeleteFileW(path.c_str()))
            Die("cannot delete the file");
        Sleep(static_cast<DWORD>(options.Number(L"gap-ms", 100)));
    }
    return 0;
}
