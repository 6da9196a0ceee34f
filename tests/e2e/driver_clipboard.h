// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

struct DibSummary {
    LONG width;
    LONG height;  // negative for a top-down bitmap
    WORD bits_per_pixel;
};

void clear_clipboard();

// Empties the clipboard and puts `text` there as CF_UNICODETEXT.
void set_clipboard_text(const std::wstring& text);

// Empties the clipboard and puts the bitmap of the .bmp file at `path` there
// as CF_DIB, as a picture program does.
void set_clipboard_bitmap(const std::wstring& path);

// Empties the clipboard and puts the files at `paths` there as CF_HDROP, as
// a file manager's copy does.
void set_clipboard_files(const std::vector<std::wstring>& paths);

// The formats on the clipboard as numbers, with a name where the system has
// one: "13 CF_UNICODETEXT", "49333 PNG".
std::vector<std::wstring> clipboard_formats();

// Opens the clipboard, prints "held" and keeps it open until the file
// `release` exists (or the time-out passes).
void hold_clipboard(const std::wstring& release);

// Waits for CF_DIB on the clipboard and writes it to `path` behind a
// BITMAPFILEHEADER.
DibSummary save_clipboard_dib(const std::wstring& path);

// Waits for the registered format "PNG" on the clipboard and writes its bytes
// to `path`; returns how many.
size_t save_clipboard_png(const std::wstring& path);

// Waits for CF_UNICODETEXT on the clipboard and returns it.
std::wstring clipboard_text();

}  // namespace driver
