// SPDX-License-Identifier: MIT
// Times the GIF writer in process on synthetic recordings of a 1280x720
// desktop at 10 frames a second, and tells the size of a 10-second file with
// and without cutting frames to what changed and leaving unchanged pixels
// transparent. Native; build it in Release:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target morrowlin_bench_gif_writer -j2
//   build/release/bench/gif_writer
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/gif_writer.h"

namespace {

using morrowlin::GifSink;
using morrowlin::GifWriter;
using morrowlin::GifWriterOptions;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerSecond = 10;
constexpr int kSeconds = 10;
constexpr int kFrameMs = 1000 / kFramesPerSecond;

class CountingSink : public GifSink {
public:
    bool Write(const std::uint8_t*, std::size_t size) override {
        bytes += size;
        return true;
    }
    std::size_t bytes = 0;
};

// A desktop as 32-bit top-down rows: a plain background, windows with title
// bars, lines of anti-aliased "text" in a dozen greys, and, when asked, a
// photo of many thousand colours.
class Desktop {
public:
    explicit Desktop(bool photo) : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
        Fill(0, 0, kWidth, kHeight, 0x2D5F8A);
        Window(60, 40, 700, 500, photo);
        Window(520, 180, 700, 480, false);
    }

    std::vector<std::uint32_t>& Pixels() { return pixels_; }

    void Fill(int x0, int y0, int w, int h, std::uint32_t colour) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x0 + w); ++x)
                At(x, y) = colour;
        }
    }

    // Lines of glyph-like marks from `seed`, dark grey on white with grey edges.
    void Text(int x0, int y0, int w, int h, unsigned seed) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const int line = (y - y0) % 18;
                if (line >= 13) {
                    At(x, y) = 0xFFFFFF;
                    continue;
                }
                const unsigned glyph = ((x - x0) / 8 + (y - y0) / 18 * 131 + seed) * 2654435761U;
                const bool space = (glyph >> 28) < 3;
                const unsigned stroke = (glyph >> (((x - x0) % 8) + line % 5)) & 3;
                const std::uint32_t grey = space ? 0xFF : 0xFF - stroke * 0x50;
                At(x, y) = grey << 16 | grey << 8 | grey;
            }
        }
    }

private:
    std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }

    void Window(int x0, int y0, int w, int h, bool photo) {
        Fill(x0 - 1, y0 - 1, w + 2, h + 2, 0x707070);
        Fill(x0, y0, w, 30, 0xF3F3F3);
        Fill(x0 + w - 40, y0, 40, 30, 0xE81123);
        Fill(x0, y0 + 30, w, h - 30, 0xFFFFFF);
        Text(x0 + 20, y0 + 50, w - 40, photo ? 150 : h - 70, static_cast<unsigned>(x0));
        if (photo) {
            for (int y = y0 + 220; y < y0 + h - 20; ++y) {
                for (int x = x0 + 20; x < x0 + w - 20; ++x) {
                    const unsigned n = static_cast<unsigned>(x * 7 + y * 13) * 2654435761U >> 28;
                    const auto r = static_cast<std::uint32_t>(std::min(255, (x - x0) * 255 / w + int(n)));
                    const auto g = static_cast<std::uint32_t>(std::min(255, (y - y0) * 255 / h + int(n)));
                    const auto b = static_cast<std::uint32_t>(128 + ((x + y) % 64));
                    At(x, y) = r << 16 | g << 8 | b;
                }
            }
        }
    }

    std::vector<std::uint32_t> pixels_;
};

struct Scenario {
    const char* name;
    bool photo;
    // Changes the desktop for frame `f` (f from 1 on).
    std::function<void(Desktop&, int f)> change;
};

struct Result {
    double medianMs = 0;  // wall clock, the frames after the first
    double worstMs = 0;
    double cpuMsPerFrame = 0;  // the processor's time, the first frame and the end included
    std::size_t bytes = 0;
};

Result Record(const Scenario& scenario, GifWriterOptions options) {
    Desktop desktop(scenario.photo);
    CountingSink sink;
    GifWriter writer(sink, kWidth, kHeight, morrowlin::GifPixelFormat::Bgrx, options);
    Result result;
    std::vector<double> wall;
    const int frames = kFramesPerSecond * kSeconds;
    double cpuMs = 0;
    const auto cpuSince = [](std::clock_t start) {
        return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    };
    for (int f = 0; f < frames; ++f) {
        if (f > 0)
            scenario.change(desktop, f);
        const auto* rows = reinterpret_cast<const std::uint8_t*>(desktop.Pixels().data());
        const std::clock_t cpu = std::clock();
        const auto start = std::chrono::steady_clock::now();
        if (!writer.AddFrame(rows, kWidth * 4, std::int64_t{f} * kFrameMs))
            std::abort();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpuMs += cpuSince(cpu);
        // The first frame is only kept: its work is done when the second comes.
        if (f > 0)
            wall.push_back(ms);
        result.worstMs = std::max(result.worstMs, ms);
    }
    const std::clock_t cpu = std::clock();
    if (!writer.Finish(std::int64_t{frames} * kFrameMs))
        std::abort();
    cpuMs += cpuSince(cpu);
    std::sort(wall.begin(), wall.end());
    result.medianMs = wall[wall.size() / 2];
    result.cpuMsPerFrame = cpuMs / frames;
    result.bytes = sink.bytes;
    return result;
}

}  // namespace

int main() {
    const Scenario scenarios[] = {
        {"still screen", false, [](Desktop&, int) {}},
        {"200x100 area changes (text typed)", false,
         [](Desktop& d, int f) { d.Text(300, 300, 200, 100, static_cast<unsigned>(f) * 7); }},
        {"200x100 area and a caret far from it change", false,
         [](Desktop& d, int f) {
             d.Text(300, 300, 200, 100, static_cast<unsigned>(f) * 7);
             d.Fill(1100, 600, 2, 16, f % 2 ? 0x000000 : 0xFFFFFF);
         }},
        {"whole frame changes, few colours (text scrolls)", false,
         [](Desktop& d, int f) {
             d.Fill(0, 0, kWidth, kHeight, 0xFFFFFF);
             d.Text(0, 0, kWidth, kHeight, static_cast<unsigned>(f) * 3);
         }},
        {"whole frame changes, a photo in it (window moves)", true,
         [](Desktop& d, int f) {
             // The photo window and its text shift right and down by a few
             // pixels each frame: every pixel of the frame is redrawn.
             Desktop moved(true);
             auto& to = d.Pixels();
             const auto& from = moved.Pixels();
             const int dx = f * 3 % 60;
             const int dy = f * 2 % 40;
             for (int y = 0; y < kHeight; ++y) {
                 for (int x = 0; x < kWidth; ++x) {
                     const int sx = std::max(0, x - dx);
                     const int sy = std::max(0, y - dy);
                     to[static_cast<std::size_t>(y) * kWidth + x] =
                         from[static_cast<std::size_t>(sy) * kWidth + sx] ^ static_cast<std::uint32_t>(f & 1);
                 }
             }
         }},
    };
    const struct {
        const char* name;
        GifWriterOptions options;
    } variants[] = {
        {"cut + transparent", {true, true}},
        {"cut only", {true, false}},
        {"transparent only", {false, true}},
        {"neither", {false, false}},
    };
    std::printf("%dx%d, %d frames a second for %d s (%d frames)\n", kWidth, kHeight, kFramesPerSecond, kSeconds,
                kFramesPerSecond * kSeconds);
    std::printf(
        "| scenario | options | ms a frame (median) | worst ms | processor ms a frame (mean) | "
        "10 s file |\n|---|---|---|---|---|---|\n");
    for (const auto& scenario : scenarios) {
        for (const auto& variant : variants) {
            const Result r = Record(scenario, variant.options);
            std::printf("| %s | %s | %.2f | %.1f | %.2f | %.0f KB |\n", scenario.name, variant.name, r.medianMs,
                        r.worstMs, r.cpuMsPerFrame, static_cast<double>(r.bytes) / 1024.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
