// Times the PNG encoder the program uses (the Windows Imaging Component,
// platform/win32/win32_image_encoder.h) for each row-filter option, in
// process, on a screenshot-like picture: flat window backgrounds, lines of
// text-like glyphs, a gradient and a photo-like noisy area. Prints the median
// time and the PNG's size beside the bitmap's for each picture size. Run by
// hand under Wine (BENCHMARKS.md holds a run and the command); not a test.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/bitmap_file.h"
#include "platform/win32/win32_image_encoder.h"

namespace {

constexpr int kRuns = 7;

struct Size {
    std::int32_t width;
    std::int32_t height;
    const char* what;
};

// The picture as a 24-bit bitmap file; the same for every run.
std::vector<std::uint8_t> ScreenshotLikeBitmap(std::int32_t width, std::int32_t height) {
    using morrowlin::BitmapFileHeaders;
    using morrowlin::ImageSize;
    using morrowlin::RowStride;
    std::vector<std::uint8_t> file(morrowlin::kBitmapHeadersSize + ImageSize(width, height));
    const auto headers = BitmapFileHeaders(width, height);
    std::copy(headers.begin(), headers.end(), file.begin());
    std::uint32_t noise = 12345;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = file.data() + morrowlin::kBitmapHeadersSize + (height - 1 - y) * RowStride(width);
        for (std::int32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            std::uint8_t b = 240, g = 240, r = 240;  // a window's background
            if (y < height / 20) {
                b = 160, g = 90, r = 40;  // a title bar
            } else if (x < width / 5) {
                b = g = r = static_cast<std::uint8_t>(200 - y * 60 / height);  // a side bar's gradient
            } else if (x > width * 3 / 5 && y > height / 2) {
                // A photo: smooth colour with grain.
                const auto grain = static_cast<std::uint8_t>((noise >> 16) & 15);
                b = static_cast<std::uint8_t>(x * 255 / width / 2 + grain);
                g = static_cast<std::uint8_t>(y * 255 / height / 2 + grain);
                r = static_cast<std::uint8_t>(90 + grain);
            } else if ((y / 18) % 2 == 0 && (x / 9) % 7 != 6 && ((noise >> 20) & 3) == 0) {
                b = g = r = 30;  // glyphs on lines of text, words apart
            }
            row[x * 3] = b;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = r;
        }
    }
    return file;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain() {
    const Size sizes[] = {
        {1920, 1080, "screen"}, {1600, 900, "bench region"}, {3840, 2160, "screen"}, {2176, 1800, "bench region"}};
    const struct {
        WICPngFilterOption option;
        const char* name;
    } filters[] = {{WICPngFilterUnspecified, "default"},
                   {WICPngFilterNone, "none"},
                   {WICPngFilterSub, "sub"},
                   {WICPngFilterUp, "up"},
                   {WICPngFilterAverage, "average"},
                   {WICPngFilterPaeth, "paeth"},
                   {WICPngFilterAdaptive, "adaptive"}};
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::printf("size\tpicture\tfilter\tmedian_ms\tmin_ms\tmax_ms\tpng_bytes\tbmp_bytes\tpercent\n");
    for (const Size& size : sizes) {
        const auto bitmap = ScreenshotLikeBitmap(size.width, size.height);
        for (const auto& filter : filters) {
            std::vector<double> times;
            std::size_t bytes = 0;
            for (int run = 0; run <= kRuns; ++run) {  // the first run warms up, unrecorded
                LARGE_INTEGER start, end;
                QueryPerformanceCounter(&start);
                const auto png = morrowlin::win32::EncodePngThroughWic(bitmap, filter.option);
                QueryPerformanceCounter(&end);
                if (!png) {
                    std::printf("%dx%d\t%s\t%s\tfailed\n", size.width, size.height, size.what, filter.name);
                    return 1;
                }
                bytes = png->size();
                if (run > 0)
                    times.push_back(Milliseconds(start, end, frequency));
            }
            std::sort(times.begin(), times.end());
            std::printf("%dx%d\t%s\t%s\t%.1f\t%.1f\t%.1f\t%zu\t%zu\t%.1f\n", size.width, size.height, size.what,
                        filter.name, times[times.size() / 2], times.front(), times.back(), bytes, bitmap.size(),
                        100.0 * static_cast<double>(bytes) / bitmap.size());
            std::fflush(stdout);
        }
    }
    return 0;
}
