// SPDX-License-Identifier: MIT
// The benchmark's stopwatch inside Wine: a console program run in the same
// prefix as Morrowlin that presses its hotkeys with SendInput and times what
// follows with QueryPerformanceCounter. One command per run; every result is
// one line on stdout.
//
//   probe direct  --key ctrl+w --dir DIR --size BYTES --count N [--gap-ms G]
//       Presses KEY and waits (polling DIR every --poll-us) until a .bmp of
//       BYTES bytes is there; prints "direct MS", deletes the file, waits G ms.
//       --ext png looks for .png files instead; --size 0 takes any size (the
//       program renames a finished file into place, so a name is a whole file).
//       --floor X,Y,W,H --floor-out FILE: before each press, one in-process
//       floor capture of that region (bench/floor_capture.h) into FILE; prints
//       "pair floor=MS grab=MS write=MS direct=MS" instead.
//   probe hotkey  --key alt+shift+9 --count N
//       The system's share alone: SendInput to WM_HOTKEY in a thread of this
//       program that registered KEY; prints "hotkey MS".
//   probe overlay --key ctrl+q --click X,Y --count N [--gap-ms G]
//       Reads screen_watch's report on stdin. Presses KEY, waits until the
//       watched points show the frozen screen, prints
//       "overlay painted=MS grab=MS covered=MS floor=MS" (floor: an in-process
//       grab of the whole virtual screen just before the press, 0 without
//       --floor 1), then closes the overlay:
//       double-click at X,Y, answer No (IDNO) in the box, wait for it to go.
//       --dimmed 1: first puts a window of this program under the pointer, so
//       that the overlay opens with that window as its candidate and the
//       watched points outside it dimmed; waits for the frozen screen shown
//       dimmed and prints "overlay dimmed=MS painted=MS grab=MS covered=MS
//       floor=MS" (painted: an undimmed frozen frame before it, -1 if none).
//   probe memory
//       The program's counters, found through its main window:
//       "memory private=B working_set=B pagefile=B handles=N gdi=N user=N".
//
// direct, hotkey and overlay first run --warmup times (default 1) unprinted.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_win32.h"
#include "floor_capture.h"

namespace {

using bench::Die;
using bench::Fixed;
using bench::Ms;
using bench::NowNs;
using bench::Say;

constexpr wchar_t kMainClass[] = L"MorrowlinMain";
constexpr wchar_t kOverlayClass[] = L"MorrowlinOverlay";
constexpr wchar_t kQuestionTitle[] = L"\u63d0\u793a";  // the overlay's question box

// ---- keys and the mouse -----------------------------------------------------

struct Combination {
    std::vector<WORD> modifiers;
    WORD key = 0;
    UINT HotkeyModifiers() const {
        UINT flags = 0;
        for (WORD vk : modifiers)
            flags |= vk == VK_SHIFT ? MOD_SHIFT : vk == VK_CONTROL ? MOD_CONTROL : MOD_ALT;
        return flags;
    }
};

// "ctrl+w", "alt+shift+9": modifiers, then one letter or digit.
Combination ParseCombination(const std::wstring& text) {
    Combination combination;
    std::wstringstream pieces(text);
    std::wstring piece;
    while (std::getline(pieces, piece, L'+')) {
        for (auto& c : piece)
            c = static_cast<wchar_t>(towlower(c));
        if (piece == L"ctrl") {
            combination.modifiers.push_back(VK_CONTROL);
        } else if (piece == L"shift") {
            combination.modifiers.push_back(VK_SHIFT);
        } else if (piece == L"alt") {
            combination.modifiers.push_back(VK_MENU);
        } else if (piece.size() == 1 && iswalnum(piece[0]) && combination.key == 0) {
            combination.key = static_cast<WORD>(towupper(piece[0]));
        } else {
            Die("cannot read the key combination " + bench::Utf8(text));
        }
    }
    if (combination.key == 0)
        Die("no key in " + bench::Utf8(text));
    return combination;
}

INPUT KeyEvent(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Send(std::vector<INPUT>& inputs) {
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
        Die("SendInput refused the events (error " + std::to_string(GetLastError()) + ")");
    }
}

void Press(const Combination& combination) {
    std::vector<INPUT> inputs;
    for (WORD vk : combination.modifiers)
        inputs.push_back(KeyEvent(vk, false));
    inputs.push_back(KeyEvent(combination.key, false));
    inputs.push_back(KeyEvent(combination.key, true));
    for (auto it = combination.modifiers.rbegin(); it != combination.modifiers.rend(); ++it) {
        inputs.push_back(KeyEvent(*it, true));
    }
    Send(inputs);
}

// Absolute coordinates span 0..65535 over the screen and map back as
// (value * width) >> 16: rounded up to land on the pixel.
// Over the whole virtual screen, so that a point on any monitor is reached.
INPUT MouseEvent(POINT at, DWORD flags) {
    const LONGLONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONGLONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONGLONG width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const LONGLONG height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(((at.x - left) * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>(((at.y - top) * 65536LL + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

bool PointerAt(POINT at) {
    POINT now{};
    return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
}

// Polls `done` every millisecond until it holds; false after `timeoutMs`.
template <typename Condition>
bool WaitFor(DWORD timeoutMs, Condition done) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline)
            return false;
        bench::SleepUs(1000);
    }
    return true;
}

// Moves the pointer and waits until it stays there: the X server reports
// Wine's own moves back, and a late report would move it a step back.
void MovePointer(POINT to) {
    const bool there = WaitFor(10000, [&] {
        if (PointerAt(to)) {
            Sleep(50);
            if (PointerAt(to))
                return true;
        }
        std::vector<INPUT> move{MouseEvent(to, MOUSEEVENTF_MOVE)};
        Send(move);
        Sleep(20);
        return false;
    });
    if (!there)
        Die("the pointer does not stay at the click point");
}

void DoubleClick(POINT at) {
    std::vector<INPUT> inputs{MouseEvent(at, MOUSEEVENTF_MOVE), MouseEvent(at, MOUSEEVENTF_LEFTDOWN),
                              MouseEvent(at, MOUSEEVENTF_LEFTUP), MouseEvent(at, MOUSEEVENTF_LEFTDOWN),
                              MouseEvent(at, MOUSEEVENTF_LEFTUP)};
    Send(inputs);
}

POINT ParsePoint(const std::wstring& text) {
    POINT point{};
    if (swscanf(text.c_str(), L"%ld,%ld", &point.x, &point.y) != 2)
        Die("expected X,Y");
    return point;
}

// ---- direct capture -----------------------------------------------------------

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The name of a finished capture in `dir` (*.bmp, not a .partial), or "".
// A capture of another size is an error: the program wrote something else.
std::wstring FindCapture(const std::wstring& dir, ULONGLONG size, const std::wstring& extension) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW((dir + L"\\*" + extension).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    std::wstring name;
    do {
        const std::wstring candidate = found.cFileName;
        if (!EndsWith(candidate, extension))
            continue;
        const ULONGLONG bytes = (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
        if (size == 0 && bytes == 0)
            Die("capture " + bench::Utf8(candidate) + " is empty");
        if (size != 0 && bytes != size) {
            FindClose(search);
            Die("capture " + bench::Utf8(candidate) + " has " + std::to_string(bytes) + " bytes, expected " +
                std::to_string(size));
        }
        name = candidate;
    } while (name.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return name;
}

void RemoveCaptures(const std::wstring& dir, const std::wstring& extension) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((dir + L"\\*" + extension + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        DeleteFileW((dir + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void Direct(const bench::Options& options) {
    const Combination key = ParseCombination(options.Text(L"key"));
    const std::wstring dir = options.Text(L"dir");
    const auto size = static_cast<ULONGLONG>(options.Number(L"size"));
    const long count = options.Number(L"count");
    const long gapMs = options.Number(L"gap-ms", 300);
    const long pollUs = options.Number(L"poll-us", 200);
    const long timeoutMs = options.Number(L"timeout-ms", 10000);
    if (GetFileAttributesW(dir.c_str()) == INVALID_FILE_ATTRIBUTES)
        Die("no capture folder " + bench::Utf8(dir));
    const long warmup = options.Number(L"warmup", 1);
    const std::wstring extension = L"." + options.Text(L"ext", L"bmp");
    const bool paired = options.Text(L"floor", L"").size() > 0;
    bench::floor::Region floorRegion{};
    std::wstring floorOut;
    if (paired) {
        if (swscanf(options.Text(L"floor").c_str(), L"%d,%d,%d,%d", &floorRegion.x, &floorRegion.y, &floorRegion.w,
                    &floorRegion.h) != 4) {
            Die("--floor takes X,Y,W,H");
        }
        floorOut = options.Text(L"floor-out");
        DeleteFileW(floorOut.c_str());
    }
    RemoveCaptures(dir, extension);

    for (long i = -warmup; i < count; ++i) {
        bench::floor::Times floor{};
        if (paired) {
            floor = bench::floor::CaptureSingle(floorRegion, floorOut);
            if (!DeleteFileW(floorOut.c_str()))
                Die("cannot delete the floor's file");
            if (gapMs > 0)
                Sleep(static_cast<DWORD>(gapMs));
        }
        const std::int64_t start = NowNs();
        Press(key);
        std::wstring name;
        for (;;) {
            name = FindCapture(dir, size, extension);
            if (!name.empty())
                break;
            if (NowNs() - start > timeoutMs * 1000000LL) {
                Die("no capture after " + std::to_string(timeoutMs) + " ms (capture " + std::to_string(i + 1) + ")");
            }
            bench::SleepUs(pollUs);
        }
        const std::int64_t end = NowNs();
        if (i >= 0 && paired) {
            Say("pair floor=" + Fixed(Ms(floor.written - floor.start)) +
                " grab=" + Fixed(Ms(floor.grabbed - floor.start)) +
                " write=" + Fixed(Ms(floor.written - floor.grabbed)) + " direct=" + Fixed(Ms(end - start)));
        } else if (i >= 0) {
            Say("direct " + Fixed(Ms(end - start)));
        }
        // Deleted at once, so the next capture in the same second takes the
        // plain name again.
        const std::wstring path = dir + L"\\" + name;
        if (!WaitFor(5000, [&] { return DeleteFileW(path.c_str()) != FALSE; })) {
            Die("cannot delete " + bench::Utf8(path));
        }
        if (gapMs > 0)
            Sleep(static_cast<DWORD>(gapMs));
    }
}

// ---- the system's hotkey delivery -------------------------------------------------

void Hotkey(const bench::Options& options) {
    const Combination key = ParseCombination(options.Text(L"key"));
    const long count = options.Number(L"count");
    const long gapMs = options.Number(L"gap-ms", 50);

    const HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const HANDLE arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<std::int64_t> arrival{0};
    std::atomic<bool> registered{false};
    DWORD listenerThread = 0;
    std::thread listener([&] {
        listenerThread = GetCurrentThreadId();
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
        registered = RegisterHotKey(nullptr, 1, key.HotkeyModifiers(), key.key) != FALSE;
        SetEvent(ready);
        if (!registered)
            return;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.message == WM_HOTKEY) {
                arrival = NowNs();
                SetEvent(arrived);
            }
        }
        UnregisterHotKey(nullptr, 1);
    });
    WaitForSingleObject(ready, INFINITE);
    if (!registered) {
        listener.join();
        Die("cannot register " + bench::Utf8(options.Text(L"key")) + " (taken?)");
    }
    for (long i = -options.Number(L"warmup", 1); i < count; ++i) {
        const std::int64_t start = NowNs();
        Press(key);
        if (WaitForSingleObject(arrived, 5000) != WAIT_OBJECT_0)
            Die("the hotkey did not arrive");
        if (i >= 0)
            Say("hotkey " + Fixed(Ms(arrival - start)));
        Sleep(static_cast<DWORD>(gapMs));
    }
    PostThreadMessageW(listenerThread, WM_QUIT, 0, 0);
    listener.join();
}

// ---- the overlay ---------------------------------------------------------------

// What screen_watch reports, one line each: "ready T", "clock T", "live T",
// "covered T", "painted T GRAB" with times in its clock's nanoseconds.
struct WatchEvent {
    std::string kind;
    std::int64_t at = 0;
    std::int64_t grab = 0;
};

class Watcher {
public:
    Watcher() : reader_([this] { Read(); }) {}
    ~Watcher() { reader_.detach(); }  // blocked in ReadFile until the pipe closes

    // The next event other than "clock", waiting at most `timeoutMs`.
    bool Next(WatchEvent& event, DWORD timeoutMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return !events_.empty() || ended_; })) {
            return false;
        }
        if (events_.empty())
            return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }

    // This program's clock minus the watcher's: the smallest difference seen
    // between reading a line and the time written in it, so at most one
    // pipe hop too large.
    std::int64_t Offset() const { return offset_.load(); }

private:
    void Read() {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        std::string pending;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            const std::int64_t now = NowNs();
            pending.append(buffer, got);
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                Handle(pending.substr(0, end), now);
                pending.erase(0, end + 1);
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    void Handle(const std::string& line, std::int64_t readAt) {
        std::istringstream fields(line);
        WatchEvent event;
        fields >> event.kind >> event.at >> event.grab;
        if (event.at == 0)
            return;
        std::int64_t previous = offset_.load();
        const std::int64_t offset = readAt - event.at;
        while ((previous == kUnknown || offset < previous) && !offset_.compare_exchange_weak(previous, offset)) {
        }
        if (event.kind == "clock")
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        changed_.notify_all();
    }

    static constexpr std::int64_t kUnknown = INT64_MIN;
    std::atomic<std::int64_t> offset_{kUnknown};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<WatchEvent> events_;
    bool ended_ = false;
    std::thread reader_;
};

// Waits for the watcher's event `kind`; the others before it go into `seen`.
bool Expect(Watcher& watcher, const std::string& kind, DWORD timeoutMs, WatchEvent& event,
            std::vector<WatchEvent>* seen = nullptr) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline || !watcher.Next(event, static_cast<DWORD>(deadline - now)))
            return false;
        if (event.kind == kind)
            return true;
        if (seen)
            seen->push_back(event);
    }
}

// Visible and over the monitors: the program's overlay window outlives its
// openings, hidden between them.
bool OnScreen(HWND window) {
    if (!IsWindow(window) || !IsWindowVisible(window))
        return false;
    RECT place{};
    GetWindowRect(window, &place);
    const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT common{};
    return IntersectRect(&common, &place, &screen) != FALSE;
}

HWND VisibleWindow(const wchar_t* cls, const wchar_t* title) {
    const HWND window = FindWindowW(cls, title);
    return window && OnScreen(window) ? window : nullptr;
}

// Drags a rectangle around `centre` with the left button, as a user chooses
// the region in a new overlay.
void DragAround(POINT centre) {
    const POINT from{centre.x - 100, centre.y - 100};
    const POINT to{centre.x + 100, centre.y + 100};
    MovePointer(from);
    std::vector<INPUT> press{MouseEvent(from, MOUSEEVENTF_LEFTDOWN)};
    Send(press);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        MovePointer({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
    std::vector<INPUT> release{MouseEvent(to, MOUSEEVENTF_LEFTUP)};
    Send(release);
    MovePointer(centre);
}

// Draws a rectangle, double-clicks inside it and answers No, which puts the
// region on the clipboard and closes the overlay.
void CloseOverlay(POINT click) {
    HWND overlay = nullptr;
    if (!WaitFor(10000, [&] { return (overlay = VisibleWindow(kOverlayClass, nullptr)) != nullptr; })) {
        Die("the overlay window is not visible");
    }
    HWND question = nullptr;
    // A double-click that arrives while the overlay is still settling may be
    // taken as two clicks: then once more.
    for (int attempt = 0; attempt < 5 && !question; ++attempt) {
        DragAround(click);
        DoubleClick(click);
        WaitFor(2000, [&] { return (question = VisibleWindow(L"#32770", kQuestionTitle)) != nullptr; });
    }
    if (!question)
        Die("no question box after double-clicking the overlay");
    const HWND no = GetDlgItem(question, IDNO);
    if (!no || !PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(no))) {
        Die("cannot answer No");
    }
    if (!WaitFor(10000, [&] { return !OnScreen(overlay); }))
        Die("the overlay stayed after No");
}

// A plain window of this program around `centre`, shown in a thread of its
// own so that it answers the overlay's look at the windows; closed with the
// object.
class CandidateWindow {
public:
    explicit CandidateWindow(POINT centre) : thread_([this, centre] { Run(centre); }) {
        WaitForSingleObject(ready_, INFINITE);
        if (!window_)
            Die("cannot show the candidate window");
    }
    ~CandidateWindow() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(ready_);
    }
    CandidateWindow(const CandidateWindow&) = delete;
    CandidateWindow& operator=(const CandidateWindow&) = delete;

private:
    void Run(POINT centre) {
        threadId_ = GetCurrentThreadId();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        windowClass.lpszClassName = L"MorrowlinBenchCandidate";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"candidate", WS_POPUP | WS_VISIBLE, centre.x - 200,
                                  centre.y - 150, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (window_)
            UpdateWindow(window_);
        SetEvent(ready_);
        MSG message;
        while (window_ && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        if (window_)
            DestroyWindow(window_);
    }

    HANDLE ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
};

void Overlay(const bench::Options& options) {
    const Combination key = ParseCombination(options.Text(L"key"));
    const POINT click = ParsePoint(options.Text(L"click"));
    const long count = options.Number(L"count");
    const long gapMs = options.Number(L"gap-ms", 200);
    const bool dimmed = options.Number(L"dimmed", 0) != 0;
    std::unique_ptr<CandidateWindow> candidate;
    if (dimmed) {
        candidate = std::make_unique<CandidateWindow>(click);
        Sleep(500);
    }
    const std::string shown = dimmed ? "dimmed" : "painted";

    Watcher watcher;
    WatchEvent event;
    if (!Expect(watcher, "ready", 30000, event))
        Die("the screen watcher did not report ready");
    MovePointer(click);

    const bool paired = options.Number(L"floor", 0) != 0;
    for (long i = -options.Number(L"warmup", 1); i < count; ++i) {
        const std::int64_t floor = paired ? bench::floor::GrabVirtualScreen() : 0;
        if (paired)
            Sleep(static_cast<DWORD>(gapMs));
        const std::int64_t start = NowNs();
        Press(key);
        std::vector<WatchEvent> before;
        if (!Expect(watcher, shown, 20000, event, &before)) {
            Die("the frozen screen did not appear " + shown + " (opening " + std::to_string(i + 1) + ")");
        }
        // The press in the watcher's clock.
        const std::int64_t pressed = start - watcher.Offset();
        std::string covered = "-1";
        std::string painted = "-1";
        for (const WatchEvent& earlier : before) {
            if (earlier.kind == "covered" && covered == "-1")
                covered = Fixed(Ms(earlier.at - pressed));
            if (earlier.kind == "painted" && painted == "-1")
                painted = Fixed(Ms(earlier.at - pressed));
        }
        if (i >= 0 && dimmed) {
            Say("overlay dimmed=" + Fixed(Ms(event.at - pressed)) + " painted=" + painted +
                " grab=" + Fixed(Ms(event.grab - pressed)) + " covered=" + covered + " floor=" + Fixed(Ms(floor)));
        } else if (i >= 0) {
            Say("overlay painted=" + Fixed(Ms(event.at - pressed)) + " grab=" + Fixed(Ms(event.grab - pressed)) +
                " covered=" + covered + " floor=" + Fixed(Ms(floor)));
        }
        CloseOverlay(click);
        if (!Expect(watcher, "live", 10000, event))
            Die("the live screen did not come back after the overlay");
        Sleep(static_cast<DWORD>(gapMs));
    }
}

// ---- memory -----------------------------------------------------------------------

void Memory() {
    const HWND main = FindWindowW(kMainClass, nullptr);
    if (!main)
        Die("the program's main window is not there");
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process)
        Die("cannot open the program's process");
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
        Die("GetProcessMemoryInfo failed");
    }
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    Say("memory private=" + std::to_string(counters.PrivateUsage) + " working_set=" +
        std::to_string(counters.WorkingSetSize) + " pagefile=" + std::to_string(counters.PagefileUsage) +
        " handles=" + std::to_string(handles) + " gdi=" + std::to_string(GetGuiResources(process, GR_GDIOBJECTS)) +
        " user=" + std::to_string(GetGuiResources(process, GR_USEROBJECTS)) + " pid=" + std::to_string(pid));
    CloseHandle(process);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2)
        Die("usage: probe direct|hotkey|overlay|memory --name value...");
    const std::wstring command = argv[1];
    const bench::Options options(argc, argv, 2);
    if (command == L"direct") {
        Direct(options);
    } else if (command == L"hotkey") {
        Hotkey(options);
    } else if (command == L"overlay") {
        Overlay(options);
    } else if (command == L"memory") {
        Memory();
    } else {
        Die("unknown command " + bench::Utf8(command));
    }
    return 0;
}
