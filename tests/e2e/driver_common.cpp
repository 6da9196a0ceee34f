// SPDX-License-Identifier: MIT
#include "driver_common.h"

#include <cwchar>

namespace driver {

namespace {
DWORD g_timeout_ms = 20000;
}

void fail(const std::wstring& message) {
    throw Failure{message};
}

std::string to_utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void print_line(const std::wstring& text) {
    const std::string bytes = to_utf8(text) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

long parse_long(const std::wstring& text, const wchar_t* what) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 0);
    if (text.empty() || *end != L'\0') {
        fail(std::wstring(what) + L" must be a number, not \"" + text + L"\"");
    }
    return value;
}

void set_timeout_ms(DWORD ms) {
    g_timeout_ms = ms;
}

DWORD timeout_ms() {
    return g_timeout_ms;
}

void hold_until_file(const std::wstring& release) {
    print_line(L"held");
    wait_until(L"the file " + release + L" that ends the hold",
               [&] { return GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

}  // namespace driver
