// SPDX-License-Identifier: MIT
// Shared pieces of the end-to-end driver: failure reporting, UTF-8 output,
// argument parsing and the one polling loop every command waits with.
#pragma once

#include <windows.h>

#include <string>

namespace driver {

// Thrown by every command that cannot do what it was asked; main() prints the
// message on stderr and exits with 1.
struct Failure {
    std::wstring message;
};

[[noreturn]] void fail(const std::wstring& message);

std::string to_utf8(const std::wstring& text);

// Writes one line of UTF-8 to stdout (no code page conversion on the way).
void print_line(const std::wstring& text);

long parse_long(const std::wstring& text, const wchar_t* what);

// The time-out of every wait; --timeout SECONDS sets it.
void set_timeout_ms(DWORD ms);
DWORD timeout_ms();

// Calls probe() until its result tests true and returns that result; fails
// with "timed out ... waiting for <what>" once the time-out has passed.
template <class Probe>
auto wait_until(const std::wstring& what, Probe probe) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms();
    for (;;) {
        if (auto result = probe()) {
            return result;
        }
        if (GetTickCount64() >= deadline) {
            fail(L"timed out after " + std::to_wstring(timeout_ms() / 1000) + L" s waiting for " + what);
        }
        Sleep(20);
    }
}

// Prints "held" and returns once the file `release` exists: the end of a
// command that keeps something of the system's to itself for a while.
void hold_until_file(const std::wstring& release);

}  // namespace driver
