// SPDX-License-Identifier: MIT
#include "driver_screen.h"

#include "driver_common.h"

#include <algorithm>

namespace driver {

namespace {

// Called by EnumDisplayMonitors once per monitor. The LPARAM carries the address of the caller's
// vector, and returning TRUE lets the enumeration go on to the next monitor.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
    return TRUE;
}

}  // namespace

RECT virtual_screen() {
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The SM_CX/SM_CY metrics are sizes, so the right and bottom edges are the origin plus the
    // size. For example, a 1920-wide monitor left of a 1920-wide primary gives left -1920 and
    // right 1920.
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<Monitor> monitors() {
    // The callback only collects handles: an exception must not unwind through the system's frames.
    std::vector<HMONITOR> handles;
    if (!EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&handles))) {
        fail(L"EnumDisplayMonitors failed with error " + std::to_wstring(GetLastError()));
    }
    std::vector<Monitor> found;
    for (HMONITOR monitor : handles) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (!GetMonitorInfoW(monitor, &info)) {
            fail(L"GetMonitorInfo failed with error " + std::to_wstring(GetLastError()));
        }
        // rcMonitor is the whole monitor, including any taskbar, not just the work area.
        found.push_back({info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    // Ties on the left edge go by the top edge. Two monitors at left 0 with tops -1080 and 0 come
    // out upper one first.
    std::sort(found.begin(), found.end(), [](const Monitor& a, const Monitor& b) {
        return a.rect.left != b.rect.left ? a.rect.left < b.rect.left : a.rect.top < b.rect.top;
    });
    return found;
}

}  // namespace driver
