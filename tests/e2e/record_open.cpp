// SPDX-License-Identifier: MIT
// What the end-to-end scenarios register as the program that opens a file
// type: appends the name of the file it was asked to open to a log, one UTF-8
// line each, and shows nothing. A windows program rather than a console one,
// so that starting it puts no console window over the screen under test.
//   record_open.exe LOG FILE
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string to_utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

bool append_line(const wchar_t* path, const std::wstring& line) {
    const std::string bytes = to_utf8(line) + "\n";
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const int status = argv && argc == 3 ? (append_line(argv[1], argv[2]) ? 0 : 1) : 2;
    LocalFree(argv);
    return status;
}
