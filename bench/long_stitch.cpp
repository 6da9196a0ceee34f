// SPDX-License-Identifier: MIT
// Times the long capture's joining (core/long_stitcher.h) in process: one
// Feed of a 1000x800 take of a page of text lines with a header, a footer
// and a scrollbar, 32 bits a pixel top-down as the screen's copy holds it,
// for each kind of answer: a step joined, the same take again, a blank
// stretch (waiting) and a jump past the view (a gap, the most shifts tried).
// A take comes every few tens of milliseconds; a Feed must take well under
// that. Prints the median, the 90th percentile and the slowest (which on a
// busy machine is mostly the scheduler's); not a test. Runs natively or,
// cross-compiled, under Wine.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/long_stitcher.h"

namespace {

using morrowlin::LongFeed;
using morrowlin::LongStep;
using morrowlin::LongStitcher;
using morrowlin::LongTake;

constexpr std::int32_t kWidth = 1000;
constexpr std::int32_t kHeight = 800;
constexpr std::int32_t kHeader = 60;
constexpr std::int32_t kFooter = 24;
constexpr std::int32_t kBody = kHeight - kHeader - kFooter;
constexpr std::int32_t kScrollbar = 17;
constexpr std::int32_t kPageRows = 20000;
constexpr std::int32_t kStep = 40;  // about one wheel notch
constexpr int kRuns = 60;

std::uint32_t Noise(std::uint32_t key) {
    key ^= key >> 16;
    key *= 0x7FEB352Du;
    key ^= key >> 15;
    key *= 0x846CA68Bu;
    return key ^ (key >> 16);
}

// A page of text: lines of 18 rows with glyph-like dark specks on white, a
// paragraph gap now and then, and a blank stretch of two views from row
// `blankFrom`.
class Page {
public:
    explicit Page(std::int32_t blankFrom) : blankFrom_(blankFrom) {}

    std::vector<std::uint8_t> TakeAt(std::int32_t position) const {
        std::vector<std::uint8_t> take(static_cast<std::size_t>(kWidth) * kHeight * 4, 0xFF);
        const std::int32_t thumbTop = position * (kBody - 80) / kPageRows;
        for (std::int32_t y = 0; y < kHeight; ++y) {
            std::uint8_t* row = take.data() + static_cast<std::size_t>(y) * kWidth * 4;
            const std::int32_t body = y - kHeader;
            for (std::int32_t x = 0; x < kWidth; ++x) {
                std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
                std::uint8_t grey = 0xFF;
                if (body < 0) {
                    grey = static_cast<std::uint8_t>(0x30 + (Noise(y * 7919u + x / 9u) & 0x1F));
                } else if (body >= kBody) {
                    grey = 0xD0;
                } else if (x >= kWidth - kScrollbar) {
                    grey = body >= thumbTop && body < thumbTop + 80 ? 0x80 : 0xE8;
                } else {
                    grey = ContentGrey(position + body, x);
                }
                std::memset(pixel, grey, 3);
                pixel[3] = 0;
            }
        }
        return take;
    }

private:
    std::uint8_t ContentGrey(std::int32_t row, std::int32_t x) const {
        if (row >= blankFrom_ && row < blankFrom_ + 2 * kHeight)
            return 0xFF;
        const std::int32_t line = row / 18;
        const std::int32_t inLine = row % 18;
        if (inLine < 4 || inLine > 15 || line % 11 == 10 || x < 40 || x > 900)
            return 0xFF;
        const std::uint32_t speck = Noise(static_cast<std::uint32_t>(line) * 131071u +
                                          static_cast<std::uint32_t>(x / 2) * 31u + static_cast<std::uint32_t>(inLine));
        return (speck & 7) == 0 ? 0x20 : 0xFF;
    }

    std::int32_t blankFrom_;
};

LongTake View(const std::vector<std::uint8_t>& take) {
    return {kWidth, kHeight, 4, take.data(), static_cast<std::ptrdiff_t>(kWidth) * 4};
}

struct Timing {
    double median;
    double p90;
    double slowest;
};

Timing Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

template <typename Feed>
double Time(Feed&& feed) {
    const auto start = std::chrono::steady_clock::now();
    feed();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Print(const char* what, const Timing& timing) {
    std::printf("%-52s median %5.2f ms, p90 %5.2f ms, slowest %6.2f ms (n=%d)\n", what, timing.median, timing.p90,
                timing.slowest, kRuns);
}

bool Expect(const LongFeed& feed, LongStep step) {
    if (feed.step == step)
        return true;
    std::printf("unexpected answer %d (wanted %d)\n", static_cast<int>(feed.step), static_cast<int>(step));
    return false;
}

}  // namespace

int main() {
    const Page page(kPageRows);  // no blank stretch in reach
    std::vector<std::vector<std::uint8_t>> takes;
    for (int i = 0; i <= kRuns; ++i)
        takes.push_back(page.TakeAt(i * kStep));

    std::vector<double> joined;
    std::vector<double> same;
    std::vector<double> gap;
    LongStitcher stitcher(kWidth, kHeight, 4);
    if (!Expect(stitcher.Feed(View(takes[0])), LongStep::Added))
        return 1;
    for (int i = 1; i <= kRuns; ++i) {
        LongFeed feed;
        joined.push_back(Time([&] { feed = stitcher.Feed(View(takes[i])); }));
        if (!Expect(feed, LongStep::Added))
            return 1;
        same.push_back(Time([&] { feed = stitcher.Feed(View(takes[i])); }));
        if (!Expect(feed, LongStep::Unchanged))
            return 1;
    }
    const std::vector<std::uint8_t> far = page.TakeAt(kRuns * kStep + 5 * kHeight);
    for (int i = 0; i < kRuns; ++i) {
        LongStitcher fresh(kWidth, kHeight, 4);
        fresh.Feed(View(takes[0]));
        LongFeed feed;
        gap.push_back(Time([&] { feed = fresh.Feed(View(far)); }));
        if (!Expect(feed, LongStep::Gap))
            return 1;
    }

    // Text above a blank stretch, then the stretch alone: the rows the takes
    // share are all white.
    constexpr std::int32_t kBlankFrom = 200;
    const Page blankPage(kBlankFrom);
    const std::vector<std::uint8_t> blankFirst = blankPage.TakeAt(0);
    const std::vector<std::uint8_t> blankNext = blankPage.TakeAt(kBlankFrom + kStep);
    std::vector<double> waiting;
    LongStitcher blank(kWidth, kHeight, 4);
    blank.Feed(View(blankFirst));
    for (int i = 0; i < kRuns; ++i) {
        LongFeed feed;
        waiting.push_back(Time([&] { feed = blank.Feed(View(blankNext)); }));
        if (!Expect(feed, LongStep::Waiting))
            return 1;
    }

    std::printf("Feed of a %dx%d take, 32 bits a pixel, steps of %d rows:\n", kWidth, kHeight, kStep);
    Print("joined (hash, find the shift, join, keep the take)", Summary(joined));
    Print("the same take again (unchanged)", Summary(same));
    Print("a blank stretch (waiting)", Summary(waiting));
    Print("a jump past the view (gap: every shift tried)", Summary(gap));
    const morrowlin::PixelStrips picture = std::move(stitcher).Finish();
    std::printf("picture: %d rows in %zu strips\n", picture.Height(), picture.StripCount());
    return 0;
}
