// The least a Win32 program under this Wine can do to put a screen region in
// a .bmp file, timed inside the process with QueryPerformanceCounter:
// GetDC(0), CreateCompatibleDC, a 24-bit CreateDIBSection, BitBlt of the
// region and one WriteFile of headers and pixels.
//
//   floor --x X --y Y --w W --h H --out FILE --count N [--mode single|program]
//
// single: the DIB section lives in a section object 56 bytes in, with the
//   file's 54 header bytes written just before its pixels, so one WriteFile
//   of one buffer writes the whole file and nothing is copied.
// program: the steps a capture of the program takes, for comparison: the
//   pixels copied into a new buffer behind the headers, the device contexts
//   and the bitmap released, then the buffer written to FILE.partial, closed
//   and renamed to FILE.
//
// Prints one line per capture: "floor total=MS grab=MS write=MS" (grab: from
// GetDC to the end of BitBlt; write: the rest until the file is complete).
// FILE is deleted after each capture, outside the timing, so each capture
// makes a new file as the program does. --warmup captures (default 1) go
// first, unprinted.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_win32.h"

namespace {

using bench::Die;
using bench::Fixed;
using bench::Ms;
using bench::NowNs;

constexpr DWORD kHeadersSize = 54;
// The pixels start 56 bytes into the section (a DIB's offset must be a
// multiple of 4); the headers fill bytes 2 to 55.
constexpr DWORD kPixelOffset = 56;

DWORD RowStride(LONG width) { return (static_cast<DWORD>(width) * 3 + 3) & ~3u; }

void PutU16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}
void PutU32(std::uint8_t* at, std::uint32_t value) {
  PutU16(at, value);
  PutU16(at + 2, value >> 16);
}

BITMAPINFO InfoFor(LONG width, LONG height) {
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as .bmp files store rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The 14-byte file header and the 40-byte info header.
void WriteHeaders(std::uint8_t* at, LONG width, LONG height) {
  const DWORD imageSize = RowStride(width) * static_cast<DWORD>(height);
  std::memset(at, 0, kHeadersSize);
  at[0] = 'B';
  at[1] = 'M';
  PutU32(at + 2, kHeadersSize + imageSize);
  PutU32(at + 10, kHeadersSize);
  const BITMAPINFO info = InfoFor(width, height);
  std::memcpy(at + 14, &info.bmiHeader, sizeof info.bmiHeader);
}

struct Region {
  int x, y, w, h;
};

struct Times {
  std::int64_t start, grabbed, written;
};

HANDLE CreateTarget(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

Times CaptureSingle(const Region& r, const std::wstring& path) {
  const DWORD imageSize = RowStride(r.w) * static_cast<DWORD>(r.h);
  Times t{};
  t.start = NowNs();
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HANDLE section =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPixelOffset + imageSize, nullptr);
  auto* file = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
  const BITMAPINFO info = InfoFor(r.w, r.h);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, section, kPixelOffset);
  if (!screen || !memory || !file || !bitmap) Die("cannot set up the capture");
  const HGDIOBJ old = SelectObject(memory, bitmap);
  if (!BitBlt(memory, 0, 0, r.w, r.h, screen, r.x, r.y, SRCCOPY)) Die("BitBlt failed");
  GdiFlush();
  t.grabbed = NowNs();
  WriteHeaders(file + kPixelOffset - kHeadersSize, r.w, r.h);
  const HANDLE out = CreateTarget(path);
  DWORD written = 0;
  if (out == INVALID_HANDLE_VALUE ||
      !WriteFile(out, file + kPixelOffset - kHeadersSize, kHeadersSize + imageSize, &written, nullptr) ||
      written != kHeadersSize + imageSize || !CloseHandle(out)) {
    Die("cannot write the file");
  }
  t.written = NowNs();
  SelectObject(memory, old);
  DeleteObject(bitmap);
  UnmapViewOfFile(file);
  CloseHandle(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return t;
}

Times CaptureLikeProgram(const Region& r, const std::wstring& path) {
  const DWORD imageSize = RowStride(r.w) * static_cast<DWORD>(r.h);
  Times t{};
  t.start = NowNs();
  std::vector<std::uint8_t> file;
  {
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const BITMAPINFO info = InfoFor(r.w, r.h);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!screen || !memory || !bitmap || !bits) Die("cannot set up the capture");
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (!BitBlt(memory, 0, 0, r.w, r.h, screen, r.x, r.y, SRCCOPY)) Die("BitBlt failed");
    GdiFlush();
    t.grabbed = NowNs();
    file.resize(kHeadersSize + imageSize);
    WriteHeaders(file.data(), r.w, r.h);
    std::memcpy(file.data() + kHeadersSize, bits, imageSize);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
  // The program looks for a free name first.
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) Die("the target is still there");
  const std::wstring partial = path + L".partial";
  const HANDLE out = CreateTarget(partial);
  DWORD written = 0;
  if (out == INVALID_HANDLE_VALUE || !WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) ||
      written != file.size() || !CloseHandle(out) ||
      !MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    Die("cannot write the file");
  }
  t.written = NowNs();
  return t;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bench::Options options(argc, argv, 1);
  const Region region{static_cast<int>(options.Number(L"x")), static_cast<int>(options.Number(L"y")),
                      static_cast<int>(options.Number(L"w")), static_cast<int>(options.Number(L"h"))};
  const std::wstring path = options.Text(L"out");
  const long count = options.Number(L"count");
  const std::wstring mode = options.Text(L"mode", L"single");
  if (mode != L"single" && mode != L"program") Die("--mode is single or program");
  DeleteFileW(path.c_str());
  for (long i = -options.Number(L"warmup", 1); i < count; ++i) {
    const Times t = mode == L"single" ? CaptureSingle(region, path) : CaptureLikeProgram(region, path);
    if (i >= 0) bench::Say("floor total=" + Fixed(Ms(t.written - t.start)) + " grab=" + Fixed(Ms(t.grabbed - t.start)) +
               " write=" + Fixed(Ms(t.written - t.grabbed)));
    if (!DeleteFileW(path.c_str())) Die("cannot delete the file");
    Sleep(static_cast<DWORD>(options.Number(L"gap-ms", 100)));
  }
  return 0;
}
