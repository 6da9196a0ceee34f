// SPDX-License-Identifier: MIT
// Times the program's PNG writer (core/png_encoder.h) for each of its options
// (row filter; zlib's level or run-length strategy, the screen deflater or
// the choice of the two; on the calling thread alone or with a worker per
// core besides it), in process, on four kinds of picture: a desktop (panels,
// lines of text, a photo in a window), a photo, a smooth gradient and noise,
// each at 1920x1080 and 3840x2160, or on pictures given as raw files.
// Prints the median time and the PNG's size beside the bitmap's. Run by hand
// under Wine (BENCHMARKS.md holds a run and the command); not a test.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bitmap_file.h"
#include "core/bitmap_rows.h"
#include "core/png_encoder.h"

namespace {

constexpr int kRuns = 5;

struct Rgb {
    std::uint8_t r, g, b;
};

std::uint8_t Clamp(double value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    std::uint32_t Next() { return state_ = state_ * 1103515245u + 12345u, state_ >> 8; }

private:
    std::uint32_t state_;
};

// A photo: smooth colour fields with fine grain, as a camera gives them.
Rgb PhotoPixel(std::int32_t x, std::int32_t y, Noise& noise) {
    const double u = x / 173.0, v = y / 131.0;
    const double grain = static_cast<double>(noise.Next() % 13) - 6;
    return {Clamp(120 + 70 * std::sin(u) * std::cos(v * 0.7) + 30 * std::sin((u + v) * 2.3) + grain),
            Clamp(110 + 60 * std::cos(u * 0.8 + 1) + 40 * std::sin(v * 1.9) + grain),
            Clamp(90 + 50 * std::sin(v * 0.6 + u * 0.3) + 25 * std::cos(u * 3.1) + grain)};
}

// A desktop: a task bar, a side bar with a gradient, two windows with title
// bars and lines of glyphs (strokes in character cells, words apart) and a
// photo in a third.
Rgb DesktopPixel(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Noise& noise,
                 const std::vector<std::uint16_t>& glyphs) {
    if (y >= h - 40)
        return {32, 36, 44};
    if (x < w / 6) {
        const auto level = static_cast<std::uint8_t>(70 + y * 60 / h);
        return {level, level, static_cast<std::uint8_t>(level + 20)};
    }
    if (x > w * 3 / 5 && y > h / 2) {
        if (y < h / 2 + 30)
            return {225, 225, 230};
        return PhotoPixel(x, y, noise);
    }
    const bool secondWindow = x > w * 3 / 5;
    const std::int32_t top = secondWindow ? h / 10 : h / 20;
    if ((y - top) % (h / 2) < 30)
        return secondWindow ? Rgb{40, 90, 160} : Rgb{60, 60, 70};
    // Text: 8x16 cells, a 6x12 glyph from a fixed set in each, lines 20 apart.
    const std::int32_t line = y / 20, row = y % 20 - 4, cell = x / 8, column = x % 8 - 1;
    if (row < 0 || row >= 12 || column < 0 || column >= 6 || (cell + line * 7) % 9 == 8 || line % 11 == 10)
        return {250, 250, 250};
    const std::uint16_t glyph = glyphs[static_cast<std::size_t>(cell * 31 + line * 17) % glyphs.size()];
    const bool ink = (glyph >> ((row / 2) * 2 + column / 3)) & 1;
    return ink ? Rgb{20, 20, 20} : Rgb{250, 250, 250};
}

enum class Picture { Desktop, Photo, Gradient, Noise };
const char* Name(Picture picture) {
    switch (picture) {
        case Picture::Desktop:
            return "desktop";
        case Picture::Photo:
            return "photo";
        case Picture::Gradient:
            return "gradient";
        case Picture::Noise:
            return "noise";
    }
    return "";
}

// The picture as a 24-bit bitmap file, as the capture makes them.
std::vector<std::uint8_t> MakeBitmap(Picture picture, std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> file(morrowlin::kBitmapHeadersSize + morrowlin::ImageSize(width, height));
    const auto headers = morrowlin::BitmapFileHeaders(width, height);
    std::copy(headers.begin(), headers.end(), file.begin());
    Noise noise(12345);
    std::vector<std::uint16_t> glyphs(97);
    for (auto& glyph : glyphs)
        glyph = static_cast<std::uint16_t>(noise.Next());
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = file.data() + morrowlin::kBitmapHeadersSize +
                            static_cast<std::size_t>(height - 1 - y) * morrowlin::RowStride(width);
        for (std::int32_t x = 0; x < width; ++x) {
            Rgb pixel{};
            switch (picture) {
                case Picture::Desktop:
                    pixel = DesktopPixel(x, y, width, height, noise, glyphs);
                    break;
                case Picture::Photo:
                    pixel = PhotoPixel(x, y, noise);
                    break;
                case Picture::Gradient:
                    pixel = {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                             static_cast<std::uint8_t>((x + y) * 255 / (width + height))};
                    break;
                case Picture::Noise: {
                    const std::uint32_t n = noise.Next();
                    pixel = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                             static_cast<std::uint8_t>(n >> 16)};
                    break;
                }
            }
            row[x * 3] = pixel.b;
            row[x * 3 + 1] = pixel.g;
            row[x * 3 + 2] = pixel.r;
        }
    }
    return file;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Runs `encode` `runs` times after one unrecorded warm-up; prints a line.
bool Time(const char* size, const char* picture, const char* encoder, const char* option, int runs,
          std::size_t bitmapBytes, const std::function<std::optional<std::vector<std::uint8_t>>()>& encode) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int run = 0; run <= runs; ++run) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const auto png = encode();
        QueryPerformanceCounter(&end);
        if (!png) {
            std::printf("%s\t%s\t%s\t%s\tfailed\n", size, picture, encoder, option);
            return false;
        }
        bytes = png->size();
        if (run > 0)
            times.push_back(Milliseconds(start, end, frequency));
    }
    std::sort(times.begin(), times.end());
    std::printf("%s\t%s\t%s\t%s\t%.1f\t%.1f\t%zu\t%zu\t%.2f\n", size, picture, encoder, option, times[times.size() / 2],
                times.front(), bytes, bitmapBytes,
                100.0 * static_cast<double>(bytes) / static_cast<double>(bitmapBytes));
    std::fflush(stdout);
    return true;
}

// A picture given as a raw file of blue, green, red bytes, top row first
// (ImageMagick: convert in.png -crop WxH+X+Y +repage -depth 8 bgr:out.bgr),
// as a 24-bit bitmap file.
std::optional<std::vector<std::uint8_t>> ReadRawBitmap(const wchar_t* path, std::int32_t width, std::int32_t height) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 3);
    DWORD read = 0;
    const bool ok = ReadFile(file, raw.data(), static_cast<DWORD>(raw.size()), &read, nullptr) && read == raw.size();
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    std::vector<std::uint8_t> bitmap(morrowlin::kBitmapHeadersSize + morrowlin::ImageSize(width, height));
    const auto headers = morrowlin::BitmapFileHeaders(width, height);
    std::copy(headers.begin(), headers.end(), bitmap.begin());
    for (std::int32_t y = 0; y < height; ++y) {
        std::copy_n(raw.data() + static_cast<std::size_t>(y) * width * 3, static_cast<std::size_t>(width) * 3,
                    bitmap.data() + morrowlin::kBitmapHeadersSize +
                        static_cast<std::size_t>(height - 1 - y) * morrowlin::RowStride(width));
    }
    return bitmap;
}

struct Option {
    morrowlin::PngOptions options;
    std::string name;
};

// Every filter with zlib (levels 1 and 2, run-length), Up with the screen
// deflater and with the choice of the two; each on the calling thread alone
// and with one worker per core besides it. With `deflatersOnly`, Up alone.
std::vector<Option> Options(bool deflatersOnly) {
    const struct {
        morrowlin::PngFilter filter;
        const char* name;
    } filters[] = {{morrowlin::PngFilter::None, "none"},
                   {morrowlin::PngFilter::Sub, "sub"},
                   {morrowlin::PngFilter::Up, "up"},
                   {morrowlin::PngFilter::PerRow, "per-row"}};
    const struct {
        morrowlin::PngDeflater deflater;
        int level;
        bool runLength;
        const char* name;
    } deflaters[] = {{morrowlin::PngDeflater::Zlib, 1, false, "zlib level 1"},
                     {morrowlin::PngDeflater::Zlib, 2, false, "zlib level 2"},
                     {morrowlin::PngDeflater::Zlib, 1, true, "zlib run-length"},
                     {morrowlin::PngDeflater::Screen, 2, false, "screen"},
                     {morrowlin::PngDeflater::Chosen, 2, false, "chosen"}};
    std::vector<Option> options;
    for (const auto& filter : filters) {
        if (deflatersOnly && filter.filter != morrowlin::PngFilter::Up)
            continue;
        for (const auto& deflater : deflaters) {
            const bool zlib = deflater.deflater == morrowlin::PngDeflater::Zlib;
            if (!zlib && filter.filter != morrowlin::PngFilter::Up)
                continue;
            if (deflatersOnly && zlib && deflater.level != 2)
                continue;
            for (const int workers : {0, -1}) {
                options.push_back({{filter.filter, deflater.level, deflater.deflater, workers, deflater.runLength},
                                   std::string(filter.name) + " " + deflater.name +
                                       (workers == 0 ? ", one thread" : ", a worker per core")});
            }
        }
    }
    return options;
}

}  // namespace

// png_filters [--up] [--picture NAME FILE WIDTH HEIGHT]...
// --up: the Up filter alone, with zlib at level 2, the screen deflater and
// the choice of the two. Each --picture adds a raw picture (above); with any,
// the made-up pictures are left out.
int wmain(int argc, wchar_t** argv) {
    bool deflatersOnly = false;
    struct Given {
        std::string name;
        std::vector<std::uint8_t> bitmap;
    };
    std::vector<Given> given;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--up") == 0) {
            deflatersOnly = true;
        } else if (std::wcscmp(argv[i], L"--picture") == 0 && i + 4 < argc) {
            const auto bitmap = ReadRawBitmap(argv[i + 2], std::wcstol(argv[i + 3], nullptr, 10),
                                              std::wcstol(argv[i + 4], nullptr, 10));
            if (!bitmap) {
                std::fprintf(stderr, "cannot read the picture %ls\n", argv[i + 2]);
                return 2;
            }
            char name[128];
            std::snprintf(name, sizeof name, "%ls", argv[i + 1]);
            given.push_back({name, *bitmap});
            i += 4;
        } else {
            std::fprintf(stderr, "usage: png_filters [--up] [--picture NAME FILE WIDTH HEIGHT]...\n");
            return 2;
        }
    }
    if (given.empty()) {
        for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
            for (const Picture picture : {Picture::Desktop, Picture::Photo, Picture::Gradient, Picture::Noise}) {
                given.push_back({std::string(Name(picture)), MakeBitmap(picture, width, height)});
            }
        }
    }
    const std::vector<Option> options = Options(deflatersOnly);
    std::printf("size\tpicture\tencoder\toption\tmedian_ms\tmin_ms\tpng_bytes\tbmp_bytes\tpercent\n");
    for (const Given& picture : given) {
        const auto rows = *morrowlin::ReadBitmapRows(picture.bitmap);
        const morrowlin::PngPixels pixels{rows.width, rows.height, 3, rows.TopDownRow(0),
                                          -static_cast<std::ptrdiff_t>(rows.stride)};
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", rows.width, rows.height);
        for (const Option& option : options) {
            if (!Time(size, picture.name.c_str(), "own", option.name.c_str(), kRuns, picture.bitmap.size(),
                      [&] { return morrowlin::EncodePng(pixels, option.options); }))
                return 1;
        }
    }
    return 0;
}
