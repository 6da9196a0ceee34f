#include "cut_marks_check.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capture/marks/mark_renderer.h"
#include "capture/marks/marks.h"
#include "platform/win32/dib_canvas.h"
#include "platform/win32/gdiplus_drawing.h"

namespace {

using morrowlin::Colour;
using morrowlin::Mark;
using morrowlin::MarkKind;
using morrowlin::PixelRect;
using morrowlin::PixelView;
using morrowlin::Point;

// The overlay's window spans the virtual screen, which starts left of and
// above the primary monitor here, so that its pixels are not the desktop's.
constexpr PixelRect kScreen{-130, -70, 330, 260};
// The rectangle taken, well inside the screen.
constexpr PixelRect kRegion{-61, -23, 157, 121};
constexpr Colour kInk{0xD0, 0x20, 0x30};

// A picture in which every pixel differs from its neighbours, so that a
// pixel taken from a place one off shows.
std::vector<std::uint8_t> FrozenPixels() {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(kScreen.w) * static_cast<std::size_t>(kScreen.h) * 4);
    for (int y = 0; y < kScreen.h; ++y) {
        for (int x = 0; x < kScreen.w; ++x) {
            std::uint8_t* p = &bits[(static_cast<std::size_t>(y) * static_cast<std::size_t>(kScreen.w) +
                                     static_cast<std::size_t>(x)) *
                                    4];
            p[0] = static_cast<std::uint8_t>(x * 7 + y * 3);
            p[1] = static_cast<std::uint8_t>(x * 3 + y * 11);
            p[2] = static_cast<std::uint8_t>(150 + (x + y) % 100);
        }
    }
    return bits;
}

struct Edge {
    const char* name;
    Point at;  // a pixel on the rectangle's edge, its middle
};

std::vector<Edge> Edges() {
    const int midX = kRegion.x + kRegion.w / 2;
    const int midY = kRegion.y + kRegion.h / 2;
    return {{"left", {kRegion.x, midY}},
            {"top", {midX, kRegion.y}},
            {"right", {kRegion.x + kRegion.w - 1, midY}},
            {"bottom", {midX, kRegion.y + kRegion.h - 1}}};
}

Point Plus(Point p, int dx, int dy) {
    return Point{p.x + dx, p.y + dy};
}

// A mark of `kind` across the edge pixel `at`, `shift` pixels along both
// axes off it, so that the edge cuts it at several places.
Mark MarkAcross(MarkKind kind, Point at, int width, int shift) {
    Mark mark;
    mark.kind = kind;
    mark.colour = kInk;
    mark.width = width;
    const Point c = Plus(at, shift, shift);
    switch (kind) {
        case MarkKind::Rectangle:
        case MarkKind::Mosaic:
            mark.points = {Plus(c, -17, -13), Plus(c, 16, 14)};
            break;
        case MarkKind::Ellipse:
            // One too small for its line is filled.
            mark.points = shift > 0 ? std::vector<Point>{Plus(c, -5, -4), Plus(c, 6, 3)}
                                    : std::vector<Point>{Plus(c, -17, -13), Plus(c, 16, 14)};
            break;
        case MarkKind::Arrow:
        case MarkKind::Line:
            mark.points = {Plus(c, -21, -9), Plus(c, 19, 12)};
            break;
        case MarkKind::Pen:
            // A press without a move leaves a dot.
            if (shift > 0) {
                mark.points = {c};
                break;
            }
            [[fallthrough]];
        case MarkKind::Marker:
            mark.points = {Plus(c, -20, 6), Plus(c, -7, -8), Plus(c, 4, 9), Plus(c, 18, -5)};
            break;
        case MarkKind::Text:
            mark.text = "序号12";
            mark.points = {Plus(c, -15, -9), Plus(c, 40, 12)};
            break;
        case MarkKind::Step:
            mark.step = shift % 2 == 0 ? 3 : 12;
            mark.points = {c};
            break;
    }
    return mark;
}

const char* NameOf(MarkKind kind) {
    switch (kind) {
        case MarkKind::Rectangle:
            return "rectangle";
        case MarkKind::Ellipse:
            return "ellipse";
        case MarkKind::Arrow:
            return "arrow";
        case MarkKind::Line:
            return "line";
        case MarkKind::Pen:
            return "pen";
        case MarkKind::Marker:
            return "marker";
        case MarkKind::Text:
            return "text";
        case MarkKind::Mosaic:
            return "mosaic";
        case MarkKind::Step:
            return "step";
    }
    return "?";
}

// Pixel x, y of a canvas whose top-left is the desktop point `origin`, as
// blue, green, red.
std::uint32_t PixelAt(const morrowlin::win32::DibCanvas& canvas, int width, Point origin, int x, int y) {
    const std::uint8_t* p = canvas.Bits() + (static_cast<std::size_t>(y - origin.y) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x - origin.x)) *
                                                4;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16;
}

}  // namespace

int CheckMarksCutByEdges(const morrowlin::win32::GdiplusSession& gdiplus, morrowlin::Diagnostics& log) {
    const std::vector<std::uint8_t> frozen = FrozenPixels();
    const PixelView view{kScreen, frozen.data()};
    const Point screenOrigin{kScreen.x, kScreen.y};
    const Point regionOrigin{kRegion.x, kRegion.y};
    // The widths offered at 96 dpi (2, 4, 6) and at 144 dpi (3, 6, 9).
    const int widths[] = {2, 3, 4, 6, 9};
    const MarkKind kinds[] = {MarkKind::Rectangle, MarkKind::Ellipse, MarkKind::Arrow,  MarkKind::Line, MarkKind::Pen,
                              MarkKind::Marker,    MarkKind::Text,    MarkKind::Mosaic, MarkKind::Step};
    int failures = 0;
    for (const MarkKind kind : kinds) {
        for (const Edge& edge : Edges()) {
            for (const int width : widths) {
                for (const int shift : {-3, 0, 2}) {
                    const std::vector<Mark> marks = {MarkAcross(kind, edge.at, width, shift)};
                    // As the overlay paints: the whole screen, the marks
                    // clipped to the rectangle.
                    const morrowlin::win32::DibCanvas overlay(kScreen.w, kScreen.h);
                    const morrowlin::win32::DibCanvas picture(kRegion.w, kRegion.h);
                    if (!overlay || !picture)
                        return failures + 1;
                    {
                        morrowlin::win32::GdiplusDrawing drawing(gdiplus, overlay.dc(), log);
                        drawing.Blit(view, kScreen, Point{0, 0});
                        morrowlin::DrawMarks(drawing, marks, view, kRegion, screenOrigin);
                    }
                    {
                        morrowlin::win32::GdiplusDrawing drawing(gdiplus, picture.dc(), log);
                        morrowlin::DrawMarkedPicture(drawing, view, kRegion, marks);
                    }
                    GdiFlush();
                    int differing = 0;
                    for (int y = kRegion.y; y < kRegion.y + kRegion.h; ++y) {
                        for (int x = kRegion.x; x < kRegion.x + kRegion.w; ++x) {
                            differing += PixelAt(overlay, kScreen.w, screenOrigin, x, y) !=
                                                 PixelAt(picture, kRegion.w, regionOrigin, x, y)
                                             ? 1
                                             : 0;
                        }
                    }
                    if (differing != 0)
                        ++failures;
                    std::printf("%s cut: %s by the %s edge, width %d, %+d: %d pixels differ from the overlay\n",
                                differing == 0 ? "ok  " : "FAIL", NameOf(kind), edge.name, width, shift, differing);
                }
            }
        }
    }
    return failures;
}
