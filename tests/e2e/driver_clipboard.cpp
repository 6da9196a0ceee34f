// SPDX-License-Identifier: MIT
// Reading the clipboard back: the device-independent bitmap another program
// put there, written out as a .bmp file.
#include "driver_clipboard.h"

#include <shlobj.h>

#include "driver_common.h"

#include <cstdio>
#include <cstring>

namespace driver {

namespace {

class ClipboardOpen {
public:
    ClipboardOpen() {
        // Another program may hold the clipboard for a moment.
        wait_until(L"the clipboard to open", [] { return OpenClipboard(nullptr) != FALSE; });
    }
    ~ClipboardOpen() { CloseClipboard(); }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
};

class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~LockedGlobal() {
        if (data_) {
            GlobalUnlock(memory_);
        }
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    const BYTE* data() const { return static_cast<const BYTE*>(data_); }

private:
    HGLOBAL memory_;
    void* data_;
};

// Bytes between the start of the packed DIB and its pixels.
size_t pixel_offset(const BITMAPINFOHEADER& header) {
    size_t offset = header.biSize;
    if (header.biBitCount <= 8) {
        offset += (header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount)) * sizeof(RGBQUAD);
    } else {
        offset += header.biClrUsed * sizeof(RGBQUAD);
        if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER)) {
            offset += 3 * sizeof(DWORD);
        }
    }
    return offset;
}

}  // namespace

void clear_clipboard() {
    ClipboardOpen open;
    if (!EmptyClipboard()) {
        fail(L"EmptyClipboard failed");
    }
}

void set_clipboard_text(const std::wstring& text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) {
        fail(L"GlobalAlloc failed");
    }
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    ClipboardOpen open;
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        fail(L"cannot put the text on the clipboard");
    }
}

void set_clipboard_bitmap(const std::wstring& path) {
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) {
        fail(L"cannot open " + path);
    }
    std::vector<char> bytes;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    constexpr size_t kFileHeader = sizeof(BITMAPFILEHEADER);
    if (bytes.size() <= kFileHeader || bytes[0] != 'B' || bytes[1] != 'M') {
        fail(path + L" is no bitmap file");
    }
    const size_t dib = bytes.size() - kFileHeader;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib);
    if (!memory) {
        fail(L"GlobalAlloc failed");
    }
    std::memcpy(GlobalLock(memory), bytes.data() + kFileHeader, dib);
    GlobalUnlock(memory);
    ClipboardOpen open;
    if (!EmptyClipboard() || !SetClipboardData(CF_DIB, memory)) {
        GlobalFree(memory);
        fail(L"cannot put the bitmap on the clipboard");
    }
}

void set_clipboard_files(const std::vector<std::wstring>& paths) {
    // DROPFILES, then each full path ending in its NUL, then the empty name
    // that ends the list: what a file manager's copy puts there.
    std::wstring names;
    for (const auto& path : paths) {
        wchar_t full[MAX_PATH];
        const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
        if (length == 0 || length >= MAX_PATH) {
            fail(L"no full path for " + path);
        }
        names.append(full, length);
        names.push_back(L'\0');
    }
    names.push_back(L'\0');
    const size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!memory) {
        fail(L"GlobalAlloc failed");
    }
    auto* bytes = static_cast<char*>(GlobalLock(memory));
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    ClipboardOpen open;
    if (!EmptyClipboard() || !SetClipboardData(CF_HDROP, memory)) {
        GlobalFree(memory);
        fail(L"cannot put the files on the clipboard");
    }
}

std::vector<std::wstring> clipboard_formats() {
    struct Standard {
        UINT format;
        const wchar_t* name;
    };
    static constexpr Standard kStandard[] = {
        {CF_TEXT, L"CF_TEXT"},     {CF_BITMAP, L"CF_BITMAP"},   {CF_OEMTEXT, L"CF_OEMTEXT"},
        {CF_DIB, L"CF_DIB"},       {CF_PALETTE, L"CF_PALETTE"}, {CF_UNICODETEXT, L"CF_UNICODETEXT"},
        {CF_LOCALE, L"CF_LOCALE"}, {CF_DIBV5, L"CF_DIBV5"},
    };
    ClipboardOpen open;
    std::vector<std::wstring> formats;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        std::wstring name;
        for (const auto& standard : kStandard) {
            if (standard.format == format) {
                name = standard.name;
            }
        }
        wchar_t registered[256] = {};
        if (name.empty() && GetClipboardFormatNameW(format, registered, 256) > 0) {
            name = registered;
        }
        formats.push_back(std::to_wstring(format) + (name.empty() ? L"" : L" " + name));
    }
    return formats;
}

void hold_clipboard(const std::wstring& release) {
    ClipboardOpen open;
    hold_until_file(release);
}

DibSummary save_clipboard_dib(const std::wstring& path) {
    wait_until(L"a bitmap on the clipboard", [] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; });
    ClipboardOpen open;
    HGLOBAL memory = GetClipboardData(CF_DIB);
    if (!memory) {
        fail(L"the clipboard offers CF_DIB but GetClipboardData returned nothing");
    }
    LockedGlobal lock(memory);
    const size_t available = GlobalSize(memory);
    if (!lock.data() || available < sizeof(BITMAPINFOHEADER)) {
        fail(L"the clipboard bitmap is too small to hold a header");
    }
    BITMAPINFOHEADER header;
    CopyMemory(&header, lock.data(), sizeof header);
    const size_t stride = ((static_cast<size_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    const size_t rows = static_cast<size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    const size_t pixels =
        header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS ? stride * rows : header.biSizeImage;
    const size_t offset = pixel_offset(header);
    if (offset + pixels > available) {
        fail(L"the clipboard bitmap is shorter than its header says");
    }

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = static_cast<DWORD>(sizeof file + offset);
    file.bfSize = static_cast<DWORD>(sizeof file + offset + pixels);
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written_header = 0;
    DWORD written_dib = 0;
    const bool ok = out != INVALID_HANDLE_VALUE && WriteFile(out, &file, sizeof file, &written_header, nullptr) &&
                    WriteFile(out, lock.data(), static_cast<DWORD>(offset + pixels), &written_dib, nullptr) &&
                    written_dib == offset + pixels;
    if (out != INVALID_HANDLE_VALUE) {
        CloseHandle(out);
    }
    if (!ok) {
        fail(L"cannot write " + path);
    }
    return {header.biWidth, header.biHeight, header.biBitCount};
}

size_t save_clipboard_png(const std::wstring& path) {
    const UINT format = RegisterClipboardFormatW(L"PNG");
    if (!format) {
        fail(L"cannot register the clipboard format PNG");
    }
    wait_until(L"a PNG on the clipboard", [&] { return IsClipboardFormatAvailable(format) != FALSE; });
    ClipboardOpen open;
    HGLOBAL memory = GetClipboardData(format);
    if (!memory) {
        fail(L"the clipboard offers PNG but GetClipboardData returned nothing");
    }
    LockedGlobal lock(memory);
    const size_t size = GlobalSize(memory);
    if (!lock.data() || size == 0) {
        fail(L"the clipboard PNG is empty");
    }
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = out != INVALID_HANDLE_VALUE &&
                    WriteFile(out, lock.data(), static_cast<DWORD>(size), &written, nullptr) && written == size;
    if (out != INVALID_HANDLE_VALUE) {
        CloseHandle(out);
    }
    if (!ok) {
        fail(L"cannot write " + path);
    }
    return size;
}

}  // namespace driver

namespace driver {

std::wstring clipboard_text() {
    wait_until(L"text on the clipboard", [] { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; });
    ClipboardOpen open;
    HGLOBAL memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory) {
        fail(L"the clipboard offers text but GetClipboardData returned nothing");
    }
    LockedGlobal lock(memory);
    if (!lock.data()) {
        fail(L"the clipboard text cannot be read");
    }
    const auto* text = reinterpret_cast<const wchar_t*>(lock.data());
    return std::wstring(text, wcsnlen(text, GlobalSize(memory) / sizeof(wchar_t)));
}

}  // namespace driver
