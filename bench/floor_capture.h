// SPDX-License-Identifier: MIT
// The Win32 floor's captures (bench/floor.cpp), shared with the probe, which
// runs one floor capture before each hotkey so that every measure has its
// floor taken a moment earlier under the same load.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench_win32.h"

namespace bench::floor {

// The 14-byte file header plus the 40-byte info header; in the file the pixels follow them
// directly.
constexpr DWORD kHeadersSize = 54;
// The pixels start 56 bytes into the section (a DIB's offset must be a
// multiple of 4); the headers fill bytes 2 to 55.
constexpr DWORD kPixelOffset = 56;

// Bytes per row of 24-bit pixels, padded to a multiple of 4: width 101 gives 303, rounded up to
// 304.
inline DWORD RowStride(LONG width) {
    return (static_cast<DWORD>(width) * 3 + 3) & ~3u;
}

inline void PutU16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutU32(std::uint8_t* at, std::uint32_t value) {
    PutU16(at, value);
    PutU16(at + 2, value >> 16);
}

// Zeroed first so biSizeImage, the resolutions and the colour counts stay 0, which BI_RGB allows.
inline BITMAPINFO InfoFor(LONG width, LONG height) {
    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as .bmp files store rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The 14-byte file header and the 40-byte info header.
inline void WriteHeaders(std::uint8_t* at, LONG width, LONG height) {
    // For 101x10 this is 304 * 10 = 3040 bytes, so the file size written below is 3094.
    const DWORD imageSize = RowStride(width) * static_cast<DWORD>(height);
    std::memset(at, 0, kHeadersSize);
    at[0] = 'B';
    at[1] = 'M';
    PutU32(at + 2, kHeadersSize + imageSize);
    // Offset 2 holds the file size and offset 10 the pixel offset, 54 because the pixels follow
    // the headers; the reserved bytes 6 to 9 stay zero from the memset.
    PutU32(at + 10, kHeadersSize);
    const BITMAPINFO info = InfoFor(width, height);
    // The info header lands at byte 14, built by the same InfoFor the DIB section is made with, so
    // the file describes the pixels as captured.
    std::memcpy(at + 14, &info.bmiHeader, sizeof info.bmiHeader);
}

struct Region {
    int x, y, w, h;
};

struct Times {
    // NowNs readings: grabbed minus start is the grab, written minus grabbed the write.
    std::int64_t start, grabbed, written;
};

inline HANDLE CreateTarget(const std::wstring& path) {
    // CREATE_ALWAYS truncates a file already there; share mode 0 keeps others from opening it
    // meanwhile.
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline Times CaptureSingle(const Region& r, const std::wstring& path) {
    const DWORD imageSize = RowStride(r.w) * static_cast<DWORD>(r.h);
    Times t{};
    t.start = NowNs();
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HANDLE section =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPixelOffset + imageSize, nullptr);
    auto* file = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
    const BITMAPINFO info = InfoFor(r.w, r.h);
    void* bits = nullptr;
    // The DIB's pixels start kPixelOffset bytes into the section, so BitBlt writes straight into
    // the bytes the file is later written from.
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, section, kPixelOffset);
    if (!screen || !memory || !file || !bitmap)
        Die("cannot set up the capture");
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (!BitBlt(memory, 0, 0, r.w, r.h, screen, r.x, r.y, SRCCOPY))
        Die("BitBlt failed");
    // GdiFlush makes batched GDI work finish before the clock is read.
    GdiFlush();
    t.grabbed = NowNs();
    // The headers go into bytes 2 to 55, just before the pixels, and count as write time.
    WriteHeaders(file + kPixelOffset - kHeadersSize, r.w, r.h);
    const HANDLE out = CreateTarget(path);
    DWORD written = 0;
    if (out == INVALID_HANDLE_VALUE ||
        !WriteFile(out, file + kPixelOffset - kHeadersSize, kHeadersSize + imageSize, &written, nullptr) ||
        written != kHeadersSize + imageSize || !CloseHandle(out)) {
        Die("cannot write the file");
    }
    t.written = NowNs();
    // The bitmap is deselected before it is deleted, and the view and section are released only
    // after the bitmap that uses them.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    UnmapViewOfFile(file);
    CloseHandle(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return t;
}

inline Times CaptureLikeProgram(const Region& r, const std::wstring& path) {
    const DWORD imageSize = RowStride(r.w) * static_cast<DWORD>(r.h);
    Times t{};
    t.start = NowNs();
    // Declared outside the block so the pixels outlive the device contexts and bitmap released at
    // its end.
    std::vector<std::uint8_t> file;
    {
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const BITMAPINFO info = InfoFor(r.w, r.h);
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!screen || !memory || !bitmap || !bits)
            Die("cannot set up the capture");
        const HGDIOBJ old = SelectObject(memory, bitmap);
        if (!BitBlt(memory, 0, 0, r.w, r.h, screen, r.x, r.y, SRCCOPY))
            Die("BitBlt failed");
        GdiFlush();
        t.grabbed = NowNs();
        // Allocating and copying happen after grabbed, so they count as write time, as do the
        // releases that follow.
        file.resize(kHeadersSize + imageSize);
        WriteHeaders(file.data(), r.w, r.h);
        // The DIB section's rows already have the file's stride and bottom-up order, so one copy
        // of imageSize bytes is the whole pixel array.
        std::memcpy(file.data() + kHeadersSize, bits, imageSize);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    // The program looks for a free name first.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        Die("the target is still there");
    const std::wstring partial = path + L".partial";
    const HANDLE out = CreateTarget(partial);
    DWORD written = 0;
    // The data goes to FILE.partial and is renamed to FILE only once written and closed.
    if (out == INVALID_HANDLE_VALUE ||
        !WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) || written != file.size() ||
        !CloseHandle(out) || !MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        Die("cannot write the file");
    }
    t.written = NowNs();
    return t;
}

// GetDC to the end of BitBlt of the whole virtual screen into a 32-bit
// top-down DIB section, as the overlay grabs it; in nanoseconds.
inline std::int64_t GrabVirtualScreen() {
    // The virtual screen can start at negative coordinates when a monitor lies left of or above
    // the primary one.
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down; 32-bit rows need no padding.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The clock starts after the metrics and header setup, so only GetDC through GdiFlush is
    // timed.
    const std::int64_t start = NowNs();
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!screen || !memory || !bitmap)
        Die("cannot set up the screen grab");
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (!BitBlt(memory, 0, 0, w, h, screen, x, y, SRCCOPY))
        Die("BitBlt of the screen failed");
    GdiFlush();
    const std::int64_t end = NowNs();
    // Released after the clock stops, so cleanup is not in the result.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return end - start;
}

}  // namespace bench::floor
