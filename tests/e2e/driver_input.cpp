// SPDX-License-Identifier: MIT
#include "driver_input.h"

#include "driver_common.h"
#include "driver_screen.h"
#include "driver_windows.h"

#include <cwctype>
#include <vector>

namespace driver {

namespace {

struct NamedKey {
    const wchar_t* name;
    WORD vk;
};

constexpr NamedKey kModifiers[] = {
    {L"shift", VK_SHIFT}, {L"ctrl", VK_CONTROL}, {L"control", VK_CONTROL}, {L"alt", VK_MENU}, {L"win", VK_LWIN},
};

constexpr NamedKey kKeys[] = {
    {L"enter", VK_RETURN},   {L"return", VK_RETURN},        {L"esc", VK_ESCAPE},    {L"escape", VK_ESCAPE},
    {L"tab", VK_TAB},        {L"space", VK_SPACE},          {L"up", VK_UP},         {L"down", VK_DOWN},
    {L"left", VK_LEFT},      {L"right", VK_RIGHT},          {L"home", VK_HOME},     {L"end", VK_END},
    {L"pageup", VK_PRIOR},   {L"pagedown", VK_NEXT},        {L"delete", VK_DELETE}, {L"insert", VK_INSERT},
    {L"backspace", VK_BACK}, {L"printscreen", VK_SNAPSHOT}, {L"pause", VK_PAUSE},
};

std::wstring lower(std::wstring text) {
    for (auto& c : text) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return text;
}

WORD lookup(const NamedKey* begin, const NamedKey* end, const std::wstring& name) {
    for (auto* key = begin; key != end; ++key) {
        if (name == key->name) {
            return key->vk;
        }
    }
    return 0;
}

WORD key_code(const std::wstring& token) {
    if (const WORD vk = lookup(std::begin(kKeys), std::end(kKeys), token)) {
        return vk;
    }
    if (token.size() >= 2 && token[0] == L'f') {
        const long n = parse_long(token.substr(1), L"function key number");
        if (n >= 1 && n <= 24) {
            return static_cast<WORD>(VK_F1 + n - 1);
        }
    }
    if (token.size() == 1) {
        const wchar_t c = static_cast<wchar_t>(std::towupper(token[0]));
        if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
            return c;
        }
        const SHORT scan = VkKeyScanW(c);
        if (scan != -1) {
            return static_cast<WORD>(scan & 0xFF);
        }
    }
    fail(L"unknown key \"" + token + L"\"");
}

INPUT key_event(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    switch (vk) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
        case VK_LWIN:
        case VK_SNAPSHOT:
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
            break;
        default:
            break;
    }
    return input;
}

void send(std::vector<INPUT>& inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) {
        fail(L"SendInput accepted " + std::to_wstring(sent) + L" of " + std::to_wstring(inputs.size()) +
             L" events (error " + std::to_wstring(GetLastError()) + L")");
    }
}

// Absolute coordinates span 0..65535 over the virtual screen (all monitors,
// from its left/top edge), which reaches monitors at negative desktop
// coordinates; the system maps them back as left + (value * width) >> 16, so
// round up to land on the pixel. With one monitor the virtual screen is the
// primary screen.
INPUT mouse_event(POINT at, DWORD flags) {
    const RECT screen = virtual_screen();
    const LONGLONG width = screen.right - screen.left;
    const LONGLONG height = screen.bottom - screen.top;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((LONGLONG{at.x - screen.left} * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((LONGLONG{at.y - screen.top} * 65536 + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

bool pointer_at(POINT at) {
    POINT now{};
    return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
}

// Wine passes each pointer move on to the X server, which reports it back to
// the window below, and that window's process turns the report into a move of
// its own. A report that arrives late takes the pointer back to an earlier
// spot and is merged into the newest move still queued; a release right after
// would end a drag a step short. So every button event carries its position,
// a move is done only once the window below has handled what it was sent and
// the pointer is still where it was put, and a drag ends only once the X
// server has caught up (wait_for_x_pointer).
constexpr int kReportTrips = 2;  // round trips that let the window below read its X reports

void wait_for_pointer(POINT at) {
    wait_until(L"the pointer to reach " + std::to_wstring(at.x) + L"," + std::to_wstring(at.y), [&] {
        if (!pointer_at(at)) {
            return false;
        }
        if (HWND below = WindowFromPoint(at)) {
            settle(below, kReportTrips);
        }
        if (pointer_at(at)) {
            return true;
        }
        std::vector<INPUT> again{mouse_event(at, MOUSEEVENTF_MOVE)};
        send(again);
        return false;
    });
}

// Returns once the X server has been through every move sent so far and the
// window below has handled the reports that came back from them. Wine asks
// the X server for the pointer only when its own position is more than 100 ms
// old, so the pointer must stay put a little longer than that first.
void wait_for_x_pointer(POINT at) {
    constexpr ULONGLONG kServerAsked = 150;  // ms
    ULONGLONG still_since = GetTickCount64();
    wait_until(L"the X server to put the pointer at " + std::to_wstring(at.x) + L"," + std::to_wstring(at.y), [&] {
        if (!pointer_at(at)) {
            std::vector<INPUT> again{mouse_event(at, MOUSEEVENTF_MOVE)};
            send(again);
            still_since = GetTickCount64();
            return false;
        }
        return GetTickCount64() - still_since >= kServerAsked;
    });
    if (HWND below = WindowFromPoint(at)) {
        settle(below, kReportTrips);
    }
}

// A button going down or up at `at`, wherever a late report put the pointer.
INPUT button_event(POINT at, DWORD button_flag) {
    return mouse_event(at, MOUSEEVENTF_MOVE | button_flag);
}

std::vector<INPUT> button_events(POINT at, Button button) {
    const bool left = button == Button::left;
    return {button_event(at, left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN),
            button_event(at, left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP)};
}

}  // namespace

Combination parse_combination(const std::wstring& text) {
    Combination combination;
    const std::wstring lowered = lower(text);
    size_t start = 0;
    for (;;) {
        const size_t plus = lowered.find(L'+', start + 1);  // "ctrl++" names the '+' key
        const std::wstring token = lowered.substr(start, plus == std::wstring::npos ? plus : plus - start);
        if (combination.key != 0) {
            fail(L"\"" + text + L"\": nothing may follow the key");
        }
        if (const WORD vk = lookup(std::begin(kModifiers), std::end(kModifiers), token)) {
            combination.modifiers.push_back(vk);
        } else {
            combination.key = key_code(token);
        }
        if (plus == std::wstring::npos) {
            break;
        }
        start = plus + 1;
    }
    if (combination.key == 0) {
        fail(L"\"" + text + L"\" names no key");
    }
    return combination;
}

UINT Combination::hotkey_modifiers() const {
    UINT flags = 0;
    for (const WORD vk : modifiers) {
        flags |= vk == VK_SHIFT ? MOD_SHIFT : vk == VK_CONTROL ? MOD_CONTROL : vk == VK_MENU ? MOD_ALT : MOD_WIN;
    }
    return flags;
}

void send_combination(const std::wstring& text) {
    const Combination combination = parse_combination(text);
    std::vector<INPUT> inputs;
    for (const WORD vk : combination.modifiers) {
        inputs.push_back(key_event(vk, false));
    }
    inputs.push_back(key_event(combination.key, false));
    inputs.push_back(key_event(combination.key, true));
    for (auto it = combination.modifiers.rbegin(); it != combination.modifiers.rend(); ++it) {
        inputs.push_back(key_event(*it, true));
    }
    send(inputs);
}

size_t type_text(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (const wchar_t unit : text) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = static_cast<WORD>(unit);
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    if (!inputs.empty()) {
        send(inputs);
    }
    return inputs.size();
}

void move_mouse(POINT to) {
    std::vector<INPUT> inputs{mouse_event(to, MOUSEEVENTF_MOVE)};
    send(inputs);
    wait_for_pointer(to);
}

void click(POINT at, Button button) {
    move_mouse(at);
    auto inputs = button_events(at, button);
    send(inputs);
}

void double_click(POINT at) {
    move_mouse(at);
    // One batch, so both presses fall well inside the double-click time.
    auto inputs = button_events(at, Button::left);
    const auto second = button_events(at, Button::left);
    inputs.insert(inputs.end(), second.begin(), second.end());
    send(inputs);
}

void wheel(POINT at, int notches, bool ctrl) {
    move_mouse(at);
    std::vector<INPUT> inputs;
    if (ctrl) {
        inputs.push_back(key_event(VK_CONTROL, false));
    }
    INPUT turn = mouse_event(at, MOUSEEVENTF_WHEEL);
    turn.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    inputs.push_back(turn);
    if (ctrl) {
        inputs.push_back(key_event(VK_CONTROL, true));
    }
    send(inputs);
}

void drag(POINT from, POINT to) {
    move_mouse(from);
    std::vector<INPUT> press{button_event(from, MOUSEEVENTF_LEFTDOWN)};
    send(press);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        move_mouse({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
    wait_for_x_pointer(to);
    std::vector<INPUT> release{button_event(to, MOUSEEVENTF_LEFTUP)};
    send(release);
}

}  // namespace driver
