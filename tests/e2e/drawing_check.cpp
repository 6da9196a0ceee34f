// Draws each of the drawing role's primitives with GDI+ into a 32-bit DIB
// section, as the overlay and the output picture do, and checks the pixels.
// Writes the picture to the .bmp file named on the command line so that it
// can be looked at. Exit code 0 when every check holds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "capture/marks/mark_renderer.h"
#include "capture/marks/marks.h"
#include "platform/win32/dib_canvas.h"
#include "platform/win32/gdiplus_drawing.h"
#include "platform/win32/gdiplus_library.h"

#include "cut_marks_check.h"

namespace {

using morrowlin::Colour;
using morrowlin::kOpaque;
using morrowlin::PixelRect;
using morrowlin::PixelView;
using morrowlin::Point;
using morrowlin::win32::DibPixels;

// Size of the whole target: every check in main and the written bitmap use this area.
constexpr int kWidth = 480;
constexpr int kHeight = 330;
// The background every check compares against. Its channels are equal, which lets DibTarget fill
// it byte by byte.
constexpr Colour kGrey{0xC8, 0xC8, 0xC8};
constexpr Colour kWhite{0xFF, 0xFF, 0xFF};
constexpr Colour kRed{0xFF, 0, 0};
constexpr Colour kGreen{0, 0x80, 0};
constexpr Colour kBlue{0, 0, 0xFF};
constexpr Colour kYellow{0xFF, 0xFF, 0};
constexpr Colour kBlack{0, 0, 0};

// Every GDI+ failure is a mark left out: the check fails on any line.
class CountingLog : public morrowlin::Diagnostics {
public:
    // Each line is echoed to stderr and counted. Main fails when the count is not zero after every
    // check, including the picture checks.
    void Log(const std::string& line) override {
        std::fprintf(stderr, "log: %s\n", line.c_str());
        ++lines;
    }
    void SetLogFile(const std::string&) override {}
    int lines = 0;
};

class Checker {
public:
    explicit Checker(const DibPixels& pixels) : pixels_(pixels) {}

    // Pixels are four bytes each, stored blue, green, red. The fourth byte is never read.
    Colour At(int x, int y) const {
        const std::uint8_t* p = pixels_.Row(y) + x * 4;
        return Colour{p[2], p[1], p[0]};
    }

    // Prints one ok or FAIL line per check and counts only the failures.
    void Expect(bool holds, const std::string& what) {
        std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
        if (!holds)
            ++failures_;
    }

    // The pixel is `colour`, each channel within `tolerance`.
    void ExpectColour(int x, int y, Colour colour, int tolerance, const std::string& what) {
        const Colour got = At(x, y);
        // The channels are promoted to int, so the differences can go negative before std::abs. A
        // tolerance of 0 asks for an exact match.
        const bool within = std::abs(got.red - colour.red) <= tolerance &&
                            std::abs(got.green - colour.green) <= tolerance &&
                            std::abs(got.blue - colour.blue) <= tolerance;
        // snprintf truncates anything past 96 characters instead of overrunning.
        char detail[96];
        std::snprintf(detail, sizeof detail, " at %d,%d: %d,%d,%d, expected %d,%d,%d", x, y, got.red, got.green,
                      got.blue, colour.red, colour.green, colour.blue);
        Expect(within, what + detail);
    }

    // The area must lie inside the canvas, because At does no bounds check.
    int Count(const PixelRect& area, const std::function<bool(Colour)>& counted) const {
        int count = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x)
                count += counted(At(x, y)) ? 1 : 0;
        }
        return count;
    }

    int Failures() const { return failures_; }

private:
    const DibPixels& pixels_;
    int failures_ = 0;
};

// Anything but the fill grey counts as drawn.
bool Changed(Colour c) {
    return !(c == kGrey);
}

// The program's own off-screen target, filled with one grey.
class DibTarget {
public:
    // memset writes 0xC8 into every byte, including each pixel's fourth byte. That gives kGrey
    // only because its three channels are equal.
    DibTarget(int width, int height) : canvas_(width, height) {
        if (canvas_)
            std::memset(canvas_.Bits(), kGrey.red,
                        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
    explicit operator bool() const { return static_cast<bool>(canvas_); }
    HDC dc() const { return canvas_.dc(); }

private:
    morrowlin::win32::DibCanvas canvas_;
};

// The picture that is copied or saved, drawn by the program's own renderer:
// the frozen pixels of the region, then the marks, clipped to the region.
// Returns the number of failed checks.
int CheckMarkedPicture(const morrowlin::win32::GdiplusSession& gdiplus, CountingLog& log) {
    using morrowlin::Mark;
    using morrowlin::MarkKind;
    // A frozen screen left of and below the primary monitor's corner.
    const PixelRect screen{-100, 50, 200, 150};
    std::vector<std::uint8_t> frozen(static_cast<std::size_t>(screen.w * screen.h) * 4);
    // Each pixel's colour encodes its place: red is the column offset (0 to 199) and green is the
    // row offset (0 to 149). Both fit in a byte, so every pixel differs. For example, (-70, 100)
    // is 30, 50, 60.
    const auto frozenAt = [&screen](int x, int y) {
        return Colour{static_cast<std::uint8_t>(x - screen.x), static_cast<std::uint8_t>(y - screen.y), 60};
    };
    for (int y = screen.y; y < screen.y + screen.h; ++y) {
        for (int x = screen.x; x < screen.x + screen.w; ++x) {
            std::uint8_t* p = &frozen[(static_cast<std::size_t>(y - screen.y) * screen.w + (x - screen.x)) * 4];
            const Colour c = frozenAt(x, y);
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    }
    const PixelView view{screen, frozen.data()};
    // The region spans x -80 to 39 and y 70 to 159, inside the frozen screen.
    const PixelRect region{-80, 70, 120, 90};
    std::vector<Mark> marks(3);
    marks[0].kind = MarkKind::Rectangle;
    marks[0].points = {Point{-70, 80}, Point{-20, 120}};
    marks[0].colour = kRed;
    marks[0].width = 3;
    marks[1].kind = MarkKind::Step;
    marks[1].points = {Point{10, 100}};
    marks[1].colour = kBlue;
    marks[1].width = 4;
    marks[1].step = 1;
    // Runs out of the region: only its part inside is in the picture.
    marks[2].kind = MarkKind::Line;
    // The region's right edge is x 39, so only x 20 to 39 of this line should appear.
    marks[2].points = {Point{20, 150}, Point{90, 150}};
    marks[2].colour = kGreen;
    marks[2].width = 5;

    DibTarget picture(region.w, region.h);
    if (!picture)
        return 1;
    {
        morrowlin::win32::GdiplusDrawing drawing(gdiplus, picture.dc(), log);
        morrowlin::DrawMarkedPicture(drawing, view, region, marks);
    }
    // Read only after the drawing above has gone out of its scope.
    const DibPixels pixels = *morrowlin::win32::DibPixelsOf(picture.dc());
    Checker check(pixels);
    // Picture pixel x, y is desktop point region.x + x, region.y + y.
    const auto at = [&region](int x, int y) { return Point{x - region.x, y - region.y}; };
    const Point edge = at(-70, 100);
    check.ExpectColour(edge.x, edge.y, kRed, 0, "picture: the rectangle's left edge");
    int inside = 0;
    // These 45 columns (-67 to -23) and 35 rows (83 to 117) are the rectangle's inside, clear of
    // its 3-pixel line. Each pixel must still be the frozen one from the same desktop point.
    for (int y = 83; y <= 117; ++y) {
        for (int x = -67; x <= -23; ++x) {
            const Point p = at(x, y);
            inside += check.At(p.x, p.y) == frozenAt(x, y) ? 1 : 0;
        }
    }
    check.Expect(inside == 45 * 35, "picture: the frozen pixels inside the rectangle, " + std::to_string(inside) +
                                        " of " + std::to_string(45 * 35));
    // 10 pixels straight above the step's centre, at (10, 100).
    const Point stepTop = at(10, 100 - 10);
    check.ExpectColour(stepTop.x, stepTop.y, kBlue, 0, "picture: the step's circle");
    const Point line = at(30, 150);
    check.ExpectColour(line.x, line.y, kGreen, 0, "picture: the line up to the region's edge");
    // A point near the region's lower-left corner that no mark reaches: picture pixel (2, 85).
    const Point corner = at(-78, 155);
    check.ExpectColour(corner.x, corner.y, frozenAt(-78, 155), 0, "picture: frozen pixels where no mark is");
    return check.Failures();
}

bool WriteBitmap(const char* path, const Checker& checker) {
    // Each 24-bit row is padded to a multiple of 4 bytes. For 480 pixels that is 1440 bytes,
    // already aligned.
    const int rowBytes = (kWidth * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rowBytes * kHeight);
    info.biSize = sizeof info;
    info.biWidth = kWidth;
    info.biHeight = kHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    // A positive biHeight makes the file bottom-up, so the last row is written first.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const Colour c = checker.At(x, y);
            row[static_cast<std::size_t>(x) * 3] = c.blue;
            row[static_cast<std::size_t>(x) * 3 + 1] = c.green;
            row[static_cast<std::size_t>(x) * 3 + 2] = c.red;
        }
        std::fwrite(row.data(), row.size(), 1, out);
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawing_check OUTPUT.bmp\n");
        return 2;
    }
    CountingLog log;
    // Without a usable GDI+ session nothing can be drawn, so the run fails before any check.
    const morrowlin::win32::GdiplusSession gdiplus(log);
    if (!gdiplus.Usable())
        return 1;

    const DibTarget target(kWidth, kHeight);
    if (!target)
        return 1;
    const HDC dc = target.dc();
    // Checker reads this memory directly, so every check sees the pixels as they are after the
    // drawing scope below ends.
    const DibPixels pixels = *morrowlin::win32::DibPixelsOf(dc);
    Checker check(pixels);
    // Filled inside the drawing scope and checked afterwards against the pixels drawn.
    morrowlin::PixelSize measured;
    {
        morrowlin::win32::GdiplusDrawing drawing(gdiplus, dc, log);
        drawing.OutlineRect(PixelRect{20, 20, 100, 60}, kRed, 3);
        drawing.OutlineEllipse(PixelRect{140, 20, 100, 60}, kGreen, 3);
        drawing.NumberedCircle(Point{290, 50}, 20, 7, kBlue);
        drawing.NumberedCircle(Point{360, 50}, 20, 12, kRed);
        drawing.Text(Point{20, 110}, "你好ABC", 24, kBlack);
        measured = drawing.MeasureText("你好ABC", 24);
        // A V with its corner at (300, 140). The pen checks probe both strokes and the gap between
        // them.
        drawing.Polyline({Point{250, 110}, Point{300, 140}, Point{350, 110}}, kGreen, 5, kOpaque);
        drawing.Polyline({Point{400, 120}}, kBlue, 9, kOpaque);
        drawing.FillRect(PixelRect{20, 160, 200, 50}, kWhite, kOpaque);
        // A black square under the first marker stroke, to show that the marker darkens rather
        // than covers.
        drawing.FillRect(PixelRect{100, 180, 10, 10}, kBlack, kOpaque);
        drawing.Highlight({Point{30, 185}, Point{210, 185}}, kYellow, 16, 128);
        drawing.FillRect(PixelRect{240, 160, 200, 50}, kWhite, kOpaque);
        // Two diagonals that cross at (340, 185), the middle of both.
        drawing.Highlight({Point{250, 165}, Point{430, 205}, Point{430, 165}, Point{250, 205}}, kYellow, 10, 128);
        // Mosaic blocks, and a copy of known pixels.
        drawing.FillRect(PixelRect{20, 230, 8, 8}, Colour{200, 30, 30}, kOpaque);
        drawing.FillRect(PixelRect{28, 230, 8, 8}, Colour{30, 160, 160}, kOpaque);
        drawing.FillRect(PixelRect{20, 238, 8, 8}, Colour{90, 90, 20}, kOpaque);
        drawing.FillRect(PixelRect{28, 238, 8, 8}, Colour{10, 20, 240}, kOpaque);
        // A 16x16 pattern with blue 100, green = row * 16 and red = column * 16, so any misplaced
        // pixel shows.
        std::vector<std::uint8_t> pattern(16 * 16 * 4);
        for (int i = 0; i < 16 * 16; ++i) {
            pattern[static_cast<std::size_t>(i) * 4] = 100;
            pattern[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(i / 16 * 16);
            pattern[static_cast<std::size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(i % 16 * 16);
        }
        const PixelView view{PixelRect{1000, 1000, 16, 16}, pattern.data()};
        // Copies columns and rows 4 to 11 of the pattern, whose area starts at 1000, 1000, to
        // (140, 230). The expected pixel (x, y) is therefore (x + 4) * 16, (y + 4) * 16, 100.
        drawing.Blit(view, PixelRect{1004, 1004, 8, 8}, Point{140, 230});
        drawing.Arrow(Point{30, 300}, Point{200, 300}, kRed, 4);

        // Everything drawn across the clip stays inside it.
        drawing.SetClip(PixelRect{300, 240, 40, 40});
        // The fill covers x 280 to 359 and y 230 to 289, the whole clip and more. Every clip pixel
        // must change and nothing around it.
        drawing.FillRect(PixelRect{280, 230, 80, 60}, Colour{200, 0, 200}, kOpaque);
        drawing.Polyline({Point{270, 235}, Point{370, 285}}, kGreen, 6, kOpaque);
        drawing.Text(Point{285, 250}, "你好", 24, kBlack);
        drawing.Highlight({Point{270, 260}, Point{370, 260}}, kYellow, 12, 128);
        // The whole 16x16 pattern at (292, 232), so it overlaps the clip's top-left corner.
        drawing.Blit(view, view.area, Point{292, 232});
        drawing.OutlineRect(PixelRect{290, 230, 60, 60}, kBlue, 4);
        drawing.SetClip(std::nullopt);
        // Drawn after the clip is dropped, far outside it, to show the clip no longer applies.
        drawing.FillRect(PixelRect{460, 310, 10, 10}, kBlue, kOpaque);
    }

    // The rectangle is 100 wide from x 20, so its right edge is 119 and its bottom 79. A 3-pixel
    // line covers 20 to 22 on the left.
    check.ExpectColour(20, 50, kRed, 0, "rectangle: its left edge");
    check.ExpectColour(22, 50, kRed, 0, "rectangle: its left line's inner pixel");
    check.ExpectColour(119, 50, kRed, 0, "rectangle: its right edge");
    check.ExpectColour(70, 20, kRed, 0, "rectangle: its top edge");
    check.ExpectColour(70, 79, kRed, 0, "rectangle: its bottom edge");
    check.ExpectColour(23, 50, kGrey, 0, "rectangle: just inside its line");
    check.ExpectColour(19, 50, kGrey, 0, "rectangle: just outside it");
    // The inside runs from 23 to 116 across and 23 to 76 down: 94 by 54.
    check.Expect(check.Count(PixelRect{23, 23, 94, 54}, Changed) == 0, "rectangle: its inside untouched");

    // The ellipse's edge is smoothed, so its pixels only come close to pure green.
    check.ExpectColour(141, 50, kGreen, 40, "ellipse: its left side");
    check.ExpectColour(190, 21, kGreen, 40, "ellipse: its top");
    check.ExpectColour(190, 50, kGrey, 0, "ellipse: its centre untouched");

    // The circle is centred at (290, 50). A point 17 pixels above must be blue and one 26 above
    // grey.
    check.ExpectColour(290, 33, kBlue, 0, "step: the circle above the number");
    check.ExpectColour(273, 50, kBlue, 0, "step: the circle left of the number");
    check.ExpectColour(290, 24, kGrey, 0, "step: outside the circle");
    const auto whiteish = [](Colour c) { return c.red > 200 && c.green > 200 && c.blue > 200; };
    // At least 15 near-white pixels in the 21x21 square around the centre stand for the digit.
    check.Expect(check.Count(PixelRect{280, 40, 21, 21}, whiteish) >= 15,
                 "step: the number white inside the circle (" +
                     std::to_string(check.Count(PixelRect{280, 40, 21, 21}, whiteish)) + " pixels)");
    check.Expect(check.Count(PixelRect{350, 40, 21, 21}, whiteish) >= 15,
                 "step: a two-digit number white inside the circle");

    // Split at x 68: two 24-pixel glyphs take about 48 pixels before the Latin letters.
    const int chinese = check.Count(PixelRect{20, 110, 48, 32}, Changed);
    const int latin = check.Count(PixelRect{68, 110, 60, 32}, Changed);
    check.Expect(chinese >= 60, "text: 你好 changed " + std::to_string(chinese) + " pixels");
    check.Expect(latin >= 40, "text: ABC changed " + std::to_string(latin) + " pixels");
    check.Expect(check.Count(PixelRect{150, 100, 90, 50}, Changed) == 0, "text: nothing beyond it changed");
    // The text box is sized by the measure: what is drawn lies inside it.
    const int inMeasure = check.Count(PixelRect{20, 110, measured.width, measured.height}, Changed);
    const int aroundText = check.Count(PixelRect{10, 100, 140, 50}, Changed);
    check.Expect(measured.width >= 90 && measured.width <= 130 && measured.height >= 24 && measured.height <= 40 &&
                     inMeasure == aroundText,
                 "text: measured " + std::to_string(measured.width) + "x" + std::to_string(measured.height) + ", " +
                     std::to_string(aroundText - inMeasure) + " drawn pixels outside it");

    check.ExpectColour(300, 139, kGreen, 0, "pen: its corner");
    check.ExpectColour(275, 125, kGreen, 0, "pen: along its first stroke");
    check.ExpectColour(300, 120, kGrey, 0, "pen: between its strokes");
    check.ExpectColour(400, 120, kBlue, 0, "pen: a single point draws a dot");

    // White multiplied by yellow is yellow; at half strength, half-way there.
    const Colour halfYellow{0xFF, 0xFF, 0x7F};
    check.ExpectColour(120, 185, halfYellow, 2, "marker: white paper takes half the colour");
    check.ExpectColour(120, 170, kWhite, 0, "marker: beside its stroke untouched");
    check.ExpectColour(105, 185, kBlack, 0, "marker: black writing under it stays black");
    // Half yellow at the crossing means the overlapping strokes are blended once, not twice.
    check.ExpectColour(340, 185, halfYellow, 2, "marker: once where it crosses itself");

    const struct {
        PixelRect block;
        Colour colour;
    } blocks[] = {{{20, 230, 8, 8}, {200, 30, 30}},
                  {{28, 230, 8, 8}, {30, 160, 160}},
                  {{20, 238, 8, 8}, {90, 90, 20}},
                  {{28, 238, 8, 8}, {10, 20, 240}}};
    for (const auto& b : blocks) {
        const Colour colour = b.colour;
        // 64 is the full 8x8 block, so any smoothing or shift at a block's edge fails.
        check.Expect(
            check.Count(b.block, [colour](Colour c) { return c == colour; }) == 64,
            "mosaic: block at " + std::to_string(b.block.x) + "," + std::to_string(b.block.y) + " uniform and exact");
    }
    // Just right of the blocks, which end at x 35.
    check.ExpectColour(36, 234, kGrey, 0, "mosaic: nothing beside the blocks");

    int copied = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // For x = 0 and y = 0 this is 64, 64, 100.
            const Colour expected{static_cast<std::uint8_t>((x + 4) * 16), static_cast<std::uint8_t>((y + 4) * 16),
                                  100};
            copied += check.At(140 + x, 230 + y) == expected ? 1 : 0;
        }
    }
    check.Expect(copied == 64, "copy: " + std::to_string(copied) + " of 64 pixels exact");
    // Just right of the copy, which ends at x 147.
    check.ExpectColour(148, 234, kGrey, 0, "copy: nothing beside it");

    // The shaft is 4 wide along y 300, so y 306 lies beside it. The tip is at x 200: 185, 295 lies
    // in the head, 5 above the shaft, and 205 beyond the tip.
    check.ExpectColour(100, 300, kRed, 0, "arrow: its shaft");
    check.ExpectColour(100, 306, kGrey, 0, "arrow: beside its shaft");
    check.ExpectColour(190, 300, kRed, 0, "arrow: inside its head");
    check.ExpectColour(185, 295, kRed, 0, "arrow: its head wider than the shaft");
    check.ExpectColour(205, 300, kGrey, 0, "arrow: beyond its tip");

    const PixelRect clip{300, 240, 40, 40};
    // The clip lies inside this 120x70 area, so the difference counts only changed pixels outside
    // the clip.
    const int outside = check.Count(PixelRect{260, 225, 120, 70}, Changed) - check.Count(clip, Changed);
    check.Expect(outside == 0, "clip: " + std::to_string(outside) + " pixels changed outside it");
    check.Expect(check.Count(clip, Changed) == clip.w * clip.h, "clip: everything inside drawn");
    // The blue square drawn after the clip was dropped must be there.
    check.ExpectColour(465, 315, kBlue, 0, "clip: none once it is dropped");

    // These checks draw their own canvases and return failure counts. Their log lines are counted
    // in the check just below.
    const int pictureFailures = CheckMarkedPicture(gdiplus, log) + CheckMarksCutByEdges(gdiplus, log);
    check.Expect(log.lines == 0, "no GDI+ failure logged");
    // The bitmap is written whether or not the checks hold, so failures can be looked at.
    if (!WriteBitmap(argv[1], check)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    const int failures = check.Failures() + pictureFailures;
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
