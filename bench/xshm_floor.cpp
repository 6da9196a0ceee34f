// SPDX-License-Identifier: MIT
// The native floor: the same screen region taken straight from the X server
// with MIT-SHM and written as a 24-bit .bmp with one write(), timed in the
// process. What any capture tool on this display could at best do.
//
//   xshm_floor --x X --y Y --w W --h H --out FILE --count N
//
// The shared-memory image is made once, as a resident tool would keep it.
// Prints one line per capture: "xshm total=MS grab=MS convert=MS write=MS".
// FILE is deleted after each capture, outside the timing. One unprinted
// capture goes first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "error: %s\n", why.c_str());
    std::printf("error %s\n", why.c_str());
    std::exit(1);
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

double Ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::size_t kHeadersSize = 54;

std::vector<std::uint8_t> BitmapBuffer(int width, int height, std::size_t stride) {
    std::vector<std::uint8_t> file(kHeadersSize + stride * static_cast<std::size_t>(height));
    file[0] = 'B';
    file[1] = 'M';
    PutU32(&file[2], static_cast<std::uint32_t>(file.size()));
    PutU32(&file[10], kHeadersSize);
    PutU32(&file[14], 40);
    PutU32(&file[18], static_cast<std::uint32_t>(width));
    PutU32(&file[22], static_cast<std::uint32_t>(height));
    file[26] = 1;   // planes
    file[28] = 24;  // bits per pixel
    return file;
}

std::map<std::string, std::string> ReadOptions(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strncmp(argv[i], "--", 2) != 0)
            Die(std::string("expected --name value, got ") + argv[i]);
        options[argv[i] + 2] = argv[i + 1];
    }
    return options;
}

int Number(const std::map<std::string, std::string>& options, const char* name) {
    const auto it = options.find(name);
    if (it == options.end())
        Die(std::string("missing --") + name);
    return std::atoi(it->second.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ReadOptions(argc, argv);
    const int x = Number(options, "x"), y = Number(options, "y");
    const int w = Number(options, "w"), h = Number(options, "h");
    const int count = Number(options, "count");
    if (!options.count("out"))
        Die("missing --out");
    const std::string path = options.at("out");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Die("cannot open the display");
    if (!XShmQueryExtension(display))
        Die("the X server has no MIT-SHM");
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    nullptr, &segment, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (!image || image->bits_per_pixel != 32)
        Die("expected a 32-bit image of a depth-24 screen");
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h),
                           IPC_CREAT | 0600);
    if (segment.shmid < 0)
        Die("shmget failed");
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    if (!XShmAttach(display, &segment))
        Die("XShmAttach failed");
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);  // gone once both sides detach

    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> file = BitmapBuffer(w, h, stride);
    unlink(path.c_str());
    for (int i = -1; i < count; ++i) {
        const std::int64_t start = NowNs();
        if (!XShmGetImage(display, root, image, x, y, AllPlanes))
            Die("XShmGetImage failed");
        const std::int64_t grabbed = NowNs();
        // 0x00RRGGBB words, top row first, to B G R bytes, bottom row first.
        for (int row = 0; row < h; ++row) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<std::size_t>(row) * static_cast<std::size_t>(image->bytes_per_line));
            std::uint8_t* out = file.data() + kHeadersSize + static_cast<std::size_t>(h - 1 - row) * stride;
            for (int column = 0; column < w; ++column) {
                const std::uint32_t pixel = in[column];
                out[0] = static_cast<std::uint8_t>(pixel);
                out[1] = static_cast<std::uint8_t>(pixel >> 8);
                out[2] = static_cast<std::uint8_t>(pixel >> 16);
                out += 3;
            }
        }
        const std::int64_t converted = NowNs();
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()) || close(fd) != 0) {
            Die("cannot write " + path);
        }
        const std::int64_t written = NowNs();
        if (i >= 0)
            std::printf("xshm total=%.3f grab=%.3f convert=%.3f write=%.3f\n", Ms(written - start), Ms(grabbed - start),
                        Ms(converted - grabbed), Ms(written - converted));
        std::fflush(stdout);
        unlink(path.c_str());
        timespec gap{0, 100 * 1000000};
        nanosleep(&gap, nullptr);
    }
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
    return 0;
}
