// SPDX-License-Identifier: MIT
// Times, in process, what one mouse move costs the overlay window: the
// session's answer to the move, the invalidation of what changed (by the
// painter's rule, which the overlay window follows too) and the synchronous
// repaint of that area by the overlay's painter, up to GdiFlush. The window covers the
// whole virtual screen and shows the frozen picture of it, as the overlay.
//
//   overlay_move [--moves N] [--step-x DX] [--step-y DY]
//
// Prints one line for each kind of move:
//   "move kind=hover|drag|corner median=MS p95=MS max=MS area=PIXELS"
// hover: nothing drawn, the candidate and the magnifier follow the pointer;
// drag: a new rectangle drawn from a press; corner: a corner of a drawn
// rectangle dragged. area: the median painted update area, in pixels.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/overlay_painter.h"
#include "capture/grab/frozen_screen.h"
#include "capture/overlay/magnifier.h"
#include "capture/overlay/overlay_session.h"
#include "core/input_state.h"
#include "platform/diagnostics.h"
#include "platform/win32/gdiplus_library.h"
#include "platform/win32/win32_screen.h"

namespace {

using namespace morrowlin;

std::int64_t NowNs() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<std::int64_t>(static_cast<double>(now.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart));
}

// What GDI+ or the drawing would log goes to the console's error stream.
class ErrorStream : public Diagnostics {
public:
    void Log(const std::string& line) override { std::fprintf(stderr, "overlay_move: %s\n", line.c_str()); }
    void SetLogFile(const std::string&) override {}
};

struct Surface {
    std::optional<win32::OverlayPainter> painter;
    OverlayScene scene;
    long long painted = 0;  // pixels of the last update area
};

LRESULT CALLBACK SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* surface = reinterpret_cast<Surface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT && surface) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        const RECT& area = paint.rcPaint;
        if (dc && area.right > area.left && area.bottom > area.top) {
            surface->painter->Paint(window, dc, area, surface->scene);
            surface->painted =
                static_cast<long long>(area.right - area.left) * static_cast<long long>(area.bottom - area.top);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Timings {
    std::vector<double> ms;
    std::vector<long long> area;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

void Report(const char* kind, Timings timings) {
    if (timings.ms.empty())
        return;
    std::sort(timings.area.begin(), timings.area.end());
    std::printf("move kind=%s median=%.2f p95=%.2f max=%.2f area=%lld\n", kind, Percentile(timings.ms, 0.5),
                Percentile(timings.ms, 0.95), Percentile(timings.ms, 1.0), timings.area[timings.area.size() / 2]);
    std::fflush(stdout);
}

long Option(int argc, wchar_t** argv, const wchar_t* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wstring(argv[i]) == name)
            return std::wcstol(argv[i + 1], nullptr, 10);
    }
    return fallback;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long moves = Option(argc, argv, L"--moves", 200);
    const int stepX = static_cast<int>(Option(argc, argv, L"--step-x", 9));
    const int stepY = static_cast<int>(Option(argc, argv, L"--step-y", 5));

    win32::Win32Screen screen;
    std::optional<FrozenScreen> frozen = FrozenScreen::Grab(screen);
    if (!frozen) {
        std::fprintf(stderr, "overlay_move: cannot grab the screen\n");
        return 1;
    }
    const PixelRect area = frozen->Area();
    const Point origin{area.x, area.y};
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = SurfaceProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MorrowlinBenchOverlayMove";
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, area.x, area.y,
                        area.w, area.h, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) {
        std::fprintf(stderr, "overlay_move: cannot make the window\n");
        return 1;
    }
    ErrorStream log;
    // Started only if something is drawn with GDI+: the moves draw none.
    std::optional<win32::GdiplusSession> gdiplus;
    Surface surface;
    win32::DimmedPictures dimmed;
    dimmed.Dim(*frozen);
    dimmed.Shown();
    surface.painter.emplace(
        &*frozen, &dimmed, origin, font,
        [&]() -> const win32::GdiplusSession& {
            if (!gdiplus)
                gdiplus.emplace(log);
            return *gdiplus;
        },
        log);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&surface));

    OverlaySetup setup;
    setup.screen = area;
    setup.monitors = frozen->Monitors();
    setup.pointer = Point{area.x + area.w / 4, area.y + area.h / 4};
    const FrozenScreen* picture = &*frozen;
    setup.colourAt = [picture](Point p) { return ColourAt(*picture, p); };
    setup.measureLabel = [window, font](const std::string& text) {
        const HDC dc = GetDC(window);
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return PixelSize{size.cx + 6, size.cy + 6};
    };
    OverlaySession session(std::move(setup));
    surface.scene = session.Scene();
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    GdiFlush();

    // One move: the session's answer, the invalidation and the repaint.
    auto timeMove = [&](Timings& timings, auto&& input) {
        const std::int64_t start = NowNs();
        const OverlayScene before = surface.scene;
        const OverlayReaction reaction = input();
        surface.scene = session.Scene();
        win32::Invalidate(window, RepaintFor(before, surface.scene, reaction.changed), origin);
        surface.painted = 0;
        UpdateWindow(window);
        GdiFlush();
        timings.ms.push_back(static_cast<double>(NowNs() - start) / 1e6);
        timings.area.push_back(surface.painted);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    };

    Point at{area.x + area.w / 4, area.y + area.h / 4};
    Timings hover, drag, corner;
    for (long i = 0; i < moves; ++i) {
        at = Point{at.x + stepX, at.y + stepY};
        timeMove(hover, [&] { return session.Move(0, 0, at); });
    }
    at = Point{area.x + area.w / 8, area.y + area.h / 8};
    session.Press(kLeftButton, 0, at);
    for (long i = 0; i < moves; ++i) {
        at = Point{at.x + stepX, at.y + stepY};
        timeMove(drag, [&] { return session.Move(kLeftButton, 0, at); });
    }
    session.Release(kLeftButton, 0, at);
    surface.scene = session.Scene();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    // The bottom-right corner, dragged back up and left.
    session.Press(kLeftButton, 0, at);
    for (long i = 0; i < moves; ++i) {
        at = Point{at.x - stepX, at.y - stepY};
        timeMove(corner, [&] { return session.Move(kLeftButton, 0, at); });
    }
    session.Release(kLeftButton, 0, at);
    Report("hover", hover);
    Report("drag", drag);
    Report("corner", corner);
    DestroyWindow(window);
    return 0;
}
