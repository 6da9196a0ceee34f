// SPDX-License-Identifier: MIT
// Tells from outside the program when its overlay shows the frozen screen.
//
//   screen_watch --points X,Y[:X,Y...] [--period-us 1000] [--max-seconds 900]
//
// Puts a tiny window of two pixels at each point and keeps repainting them
// with a counter: the left pixel shows the counter's colour, the right one its
// complement. Every period it reads the screen back at the points:
// - each point shows the counter just drawn: the live screen;
// - each point shows one and the same older counter, older than the last one
//   seen live: a picture of the screen taken while that counter was showing,
//   i.e. the overlay's frozen image, painted; the counter dates the grab;
// - each point shows one and the same older counter darkened the way the
//   overlay dims its frozen picture (each byte v becomes v * (255 - A) / 255,
//   A = 51 lightly around the candidate, 102 around a rectangle): the frozen
//   image painted dimmed;
// - anything else (an unpainted window over the points, other pixels): covered.
// Reports each change on stdout, times in CLOCK_MONOTONIC_RAW nanoseconds:
//   ready T | live T | covered T | painted T GRAB_T | dimmed T GRAB_T |
//   clock T (every 50 ms)
// and ends when stdout is closed or after --max-seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "screen_watch: %s\n", why.c_str());
    std::exit(1);
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

void Report(const char* kind, std::int64_t at, std::int64_t grab = 0) {
    const int printed =
        grab ? std::printf("%s %lld %lld\n", kind, static_cast<long long>(at), static_cast<long long>(grab))
             : std::printf("%s %lld\n", kind, static_cast<long long>(at));
    if (printed < 0 || std::fflush(stdout) != 0)
        std::exit(0);  // the reader is gone
}

constexpr unsigned long kCodeBits = 0x7FFFFF;
constexpr unsigned long kMarker = 0x800000;
constexpr std::size_t kHistory = 1 << 16;  // draw times kept, by counter

struct Point {
    int x, y;
    Window window;
};

enum class State { Unknown, Live, Covered, Frozen, Dimmed };

constexpr int kDimmingAlphas[] = {51, 102};

unsigned long DimByte(unsigned long value, int alpha) {
    return value * static_cast<unsigned long>(255 - alpha) / 255;
}

unsigned long Dim(unsigned long colour, int alpha) {
    return DimByte(colour >> 16 & 0xFF, alpha) << 16 | DimByte(colour >> 8 & 0xFF, alpha) << 8 |
           DimByte(colour & 0xFF, alpha);
}

// The codes (marker set) whose dimmed pair of pixels is (left, right): each
// dimmed byte comes from at most two bytes, so at most eight codes a strength.
std::vector<unsigned long> UndimmedCodes(unsigned long left, unsigned long right) {
    std::vector<unsigned long> codes;
    for (int alpha : kDimmingAlphas) {
        std::vector<unsigned long> channels[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned long want = left >> (16 - 8 * c) & 0xFF;
            for (unsigned long v = 0; v < 256; ++v) {
                if (DimByte(v, alpha) == want)
                    channels[c].push_back(v);
            }
        }
        for (unsigned long r : channels[0]) {
            for (unsigned long g : channels[1]) {
                for (unsigned long b : channels[2]) {
                    const unsigned long code = r << 16 | g << 8 | b;
                    if ((code & kMarker) && Dim(code ^ 0xFFFFFF, alpha) == right)
                        codes.push_back(code);
                }
            }
        }
    }
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string points;
    long periodUs = 1000;
    long maxSeconds = 900;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--points") {
            points = argv[i + 1];
        } else if (name == "--period-us") {
            periodUs = std::atol(argv[i + 1]);
        } else if (name == "--max-seconds") {
            maxSeconds = std::atol(argv[i + 1]);
        } else {
            Die("unknown option " + name);
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Die("cannot open the display");
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    if (DefaultDepth(display, screen) != 24)
        Die("expected a depth-24 screen");

    std::vector<Point> watched;
    for (std::size_t at = 0; at < points.size();) {
        const std::size_t end = std::min(points.find(':', at), points.size());
        Point point{};
        if (std::sscanf(points.substr(at, end - at).c_str(), "%d,%d", &point.x, &point.y) != 2)
            Die("bad --points");
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        point.window = XCreateWindow(display, root, point.x, point.y, 2, 1, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(display, point.window);
        watched.push_back(point);
        at = end + 1;
    }
    if (watched.empty())
        Die("no --points");
    const GC gc = XCreateGC(display, watched.front().window, 0, nullptr);
    XSync(display, False);

    std::vector<std::int64_t> drawnAt(kHistory, 0);
    unsigned long counter = 0;
    unsigned long lastLive = 0;
    State state = State::Unknown;
    bool ready = false;
    const std::int64_t started = NowNs();
    std::int64_t nextClock = started;
    std::int64_t nextTick = started;

    for (;;) {
        ++counter;
        const unsigned long code = kMarker | (counter & kCodeBits);
        for (const Point& point : watched) {
            XSetForeground(display, gc, code);
            XDrawPoint(display, point.window, gc, 0, 0);
            XSetForeground(display, gc, code ^ 0xFFFFFF);
            XDrawPoint(display, point.window, gc, 1, 0);
        }
        drawnAt[counter % kHistory] = NowNs();

        // What each point shows: the counter it was painted with, or none.
        bool allLive = true, allSame = true, allValid = true;
        unsigned long shown = 0;
        // The same for a dimmed picture: the newest counter older than the
        // last live one that every point can show dimmed.
        std::vector<std::vector<unsigned long>> dimmedValues(watched.size());
        for (std::size_t i = 0; i < watched.size(); ++i) {
            XImage* image = XGetImage(display, root, watched[i].x, watched[i].y, 2, 1, AllPlanes, ZPixmap);
            if (!image)
                Die("XGetImage failed");
            const unsigned long left = XGetPixel(image, 0, 0) & 0xFFFFFF;
            const unsigned long right = XGetPixel(image, 1, 0) & 0xFFFFFF;
            XDestroyImage(image);
            for (unsigned long code : UndimmedCodes(left, right))
                dimmedValues[i].push_back(counter - ((counter - (code & kCodeBits)) & kCodeBits));
            const bool valid = (left ^ right) == 0xFFFFFF && (left & kMarker);
            // The full counter of a code shown, the newest that matches.
            const unsigned long value = counter - ((counter - (left & kCodeBits)) & kCodeBits);
            allValid = allValid && valid;
            allLive = allLive && valid && value == counter;
            if (i == 0)
                shown = value;
            allSame = allSame && valid && value == shown;
        }
        const std::int64_t now = NowNs();
        unsigned long dimmed = 0;
        for (unsigned long value : dimmedValues.front()) {
            if (value >= lastLive || counter - value >= kHistory - 1 || value <= dimmed)
                continue;
            bool everywhere = true;
            for (const auto& values : dimmedValues)
                everywhere = everywhere && std::find(values.begin(), values.end(), value) != values.end();
            if (everywhere)
                dimmed = value;
        }

        if (allLive) {
            lastLive = counter;
            if (state != State::Live)
                Report(ready ? "live" : "ready", now);
            ready = true;
            state = State::Live;
        } else if (ready && allValid && allSame && shown < lastLive && counter - shown < kHistory - 1) {
            if (state != State::Frozen) {
                // Grabbed while `shown` was on the screen: between its drawing and the next.
                const std::int64_t from = drawnAt[shown % kHistory];
                const std::int64_t to = drawnAt[(shown + 1) % kHistory];
                Report("painted", now, from + (to - from) / 2);
            }
            state = State::Frozen;
        } else if (ready && !allValid && dimmed != 0) {
            if (state != State::Dimmed) {
                const std::int64_t from = drawnAt[dimmed % kHistory];
                const std::int64_t to = drawnAt[(dimmed + 1) % kHistory];
                Report("dimmed", now, from + (to - from) / 2);
            }
            state = State::Dimmed;
        } else if (ready) {
            if (state == State::Live)
                Report("covered", now);
            if (state != State::Frozen && state != State::Dimmed)
                state = State::Covered;
        }

        if (now >= nextClock) {
            Report("clock", NowNs());
            nextClock = now + 50000000;
        }
        if (now - started > maxSeconds * 1000000000LL)
            return 0;
        nextTick += periodUs * 1000;
        const std::int64_t wait = nextTick - NowNs();
        if (wait > 0) {
            timespec pause{static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
            nanosleep(&pause, nullptr);
        } else {
            nextTick = NowNs();
        }
    }
}
