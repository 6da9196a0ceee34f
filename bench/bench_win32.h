// SPDX-License-Identifier: MIT
// What the benchmark's Win32 tools share: the stopwatch, output, short
// sleeps and command-line options. Header-only; each tool is one source file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>

namespace bench {

// QueryPerformanceCounter in nanoseconds.
inline std::int64_t NowNs() {
    // The counter's ticks per second, read once on the first call; a function-local static is
    // initialized only once, even across threads.
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<std::int64_t>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::int64_t ticks = now.QuadPart;
    // Whole seconds and the remainder are scaled apart so that ticks times 10^9 never overflows:
    // at 10,000,000 ticks a second and 25,000,003 ticks, 2 s gives 2,000,000,000 ns and 5,000,003
    // * 10^9 / 10^7 gives 500,000,300, so 2,500,000,300 ns.
    return ticks / frequency * 1000000000 + ticks % frequency * 1000000000 / frequency;
}

// Nanoseconds as fractional milliseconds: 2,500,000 gives 2.5.
inline double Ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

// Sleeps for about `us` microseconds. Sleep() counts in whole milliseconds;
// the native call takes 100-nanosecond units.
inline void SleepUs(long us) {
    using DelayFunction = LONG(NTAPI*)(BOOLEAN, PLARGE_INTEGER);
    // Looked up once per process; the cast through void* turns the FARPROC into the typed pointer.
    static const auto delay = reinterpret_cast<DelayFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
    if (!delay) {
        // Rounds up to whole milliseconds, so 1500 us sleeps 2 ms and 1 us sleeps 1 ms.
        Sleep(static_cast<DWORD>((us + 999) / 1000));
        return;
    }
    LARGE_INTEGER interval;
    // A negative interval is relative, in 100-nanosecond units: 250 us becomes -2500.
    interval.QuadPart = -static_cast<LONGLONG>(us) * 10;
    delay(FALSE, &interval);
}

inline std::string Utf8(const std::wstring& text) {
    // WideCharToMultiByte fails on a zero length, so empty text returns at once; otherwise the
    // first call measures the size and the second fills it.
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// One line on stdout, flushed at once: the caller reads it as it comes.
inline void Say(const std::string& line) {
    // Line and newline go out in one WriteFile.
    const std::string bytes = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

inline std::string Fixed(double value, int decimals = 3) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

[[noreturn]] inline void Die(const std::string& why) {
    const std::string bytes = "error: " + why + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The same reason also goes to stdout as an "error ..." line, for a caller that reads only
    // stdout.
    Say("error " + why);
    ExitProcess(1);
}

// "--name value" pairs after the command word.
class Options {
public:
    Options(int argc, wchar_t** argv, int first) {
        for (int i = first; i < argc; ++i) {
            const std::wstring name = argv[i];
            // Every word from argv[first] on must be --name followed by a value; a later repeat of
            // a name replaces the earlier value.
            if (name.rfind(L"--", 0) != 0 || i + 1 >= argc)
                Die("expected --name value, got " + Utf8(name));
            values_[name.substr(2)] = argv[++i];
        }
    }
    std::wstring Text(const wchar_t* name, const wchar_t* fallback = nullptr) const {
        const auto it = values_.find(name);
        if (it != values_.end())
            return it->second;
        if (!fallback)
            Die("missing --" + Utf8(name));
        return fallback;
    }
    long Number(const wchar_t* name, long fallback = -1) const {
        const auto it = values_.find(name);
        if (it == values_.end()) {
            // A negative fallback, -1 by default, marks the number as required, so no optional
            // number can default below zero.
            if (fallback < 0)
                Die("missing --" + Utf8(name));
            return fallback;
        }
        wchar_t* end = nullptr;
        const long value = std::wcstol(it->second.c_str(), &end, 10);
        // The whole value must parse: "12ms" stops at 'm' and dies, while an empty value parses as
        // 0.
        if (*end != L'\0')
            Die("--" + Utf8(name) + " takes a number");
        return value;
    }

private:
    std::map<std::wstring, std::wstring> values_;
};

}  // namespace bench
