#pragma once

#include <windows.h>

#include <string>

namespace driver {

struct DibSummary {
    LONG width;
    LONG height;  // negative for a top-down bitmap
    WORD bits_per_pixel;
};

void clear_clipboard();

// Waits for CF_DIB on the clipboard and writes it to `path` behind a
// BITMAPFILEHEADER.
DibSummary save_clipboard_dib(const std::wstring& path);

}  // namespace driver
