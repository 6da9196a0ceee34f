// SPDX-License-Identifier: MIT
// A page taller than its view, for the long-capture scenarios: a borderless
// window at a fixed place whose top rows are a header that never moves and
// whose other rows show a known tall picture from the row scrolled to; each
// wheel notch moves it a fixed number of rows. With --write it writes the
// picture a long capture of the whole window must give (the header once,
// then every row of the page) as a 24-bit bitmap file, and shows nothing.
//   tall_page.exe [--write OUT.bmp]
#define UNICODE
#define _UNICODE
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "test_window.h"

namespace {

constexpr int kLeft = 200;
constexpr int kTop = 150;
constexpr int kWidth = 300;
constexpr int kHeight = 400;
constexpr int kHeaderRows = 40;
constexpr int kPageRows = 1500;
constexpr int kRowsPerNotch = 40;
constexpr int kLastTop = kPageRows - (kHeight - kHeaderRows);

int g_top = 0;

// No two rows alike, in the middle as at the sides.
std::uint32_t PageColour(int x, int y) {
    std::uint32_t v = static_cast<std::uint32_t>(y) * 2654435761U ^ static_cast<std::uint32_t>(x) * 40503U;
    v ^= v >> 13;
    return v & 0xFFFFFFU;
}

// The header: bands of colour with a line of text-like marks, the same in
// every run.
std::uint32_t HeaderColour(int x, int y) {
    const bool mark = (y > 10 && y < 30 && (x / 6) % 3 == 0 && ((x * 7 + y) % 5) != 0);
    return mark ? 0x202020U : (0x3060A0U + static_cast<std::uint32_t>(y) * 0x010101U);
}

// Row `y` of what the window shows (0 <= y < kHeight).
std::uint32_t ShownColour(int x, int y) {
    return y < kHeaderRows ? HeaderColour(x, y) : PageColour(x, g_top + y - kHeaderRows);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<size_t>(y) * kWidth + x] = ShownColour(x, y);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    EndPaint(window, &paint);
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEWHEEL: {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            g_top = std::clamp(g_top - notches * kRowsPerNotch, 0, kLastTop);
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool WriteExpected(const wchar_t* path) {
    const int rows = kHeaderRows + kPageRows;
    const int stride = (kWidth * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = kWidth;
    header.biHeight = rows;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride) * rows;
    std::vector<std::uint8_t> bits(static_cast<size_t>(stride) * rows, 0);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = &bits[static_cast<size_t>(rows - 1 - y) * stride];
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t c = y < kHeaderRows ? HeaderColour(x, y) : PageColour(x, y - kHeaderRows);
            row[x * 3] = static_cast<std::uint8_t>(c);
            row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
            row[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(out, &file, sizeof(file), &written, nullptr) &&
                    WriteFile(out, &header, sizeof(header), &written, nullptr) &&
                    WriteFile(out, bits.data(), static_cast<DWORD>(bits.size()), &written, nullptr);
    CloseHandle(out);
    return ok;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 3 && std::wstring(argv[1]) == L"--write")
        return WriteExpected(argv[2]) ? 0 : 1;
    return e2e::RunTestWindow(L"MorrowlinTallPage", L"Tall page", PageProc, 0, kLeft, kTop, kWidth, kHeight);
}
