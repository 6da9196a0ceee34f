// SPDX-License-Identifier: MIT
#include "platform/sim/sim_screen.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/bitmap_file.h"
#include "platform/os_types.h"

namespace morrowlin::sim {

namespace {

// Simulates the screen and the GDI calls a capture uses. Monitors set the desktop area, whose
// pixels live in one row-major buffer offset by the virtual screen's origin, and only points on a
// monitor can be set or read. Each GDI handle maps to a GdiObject tagged with its kind. Each call
// is logged by name and checked against the fault switch and the handle's kind, so a handle of the
// wrong kind fails like an unknown one. Pixels reach a bitmap only while it is selected into a
// memory DC and BitBlt copies from a screen DC, and a bitmap can be deleted only after it is
// unselected.
enum Kind { kScreenDC = 1, kMemoryDC = 2, kBitmap = 3 };

// What a memory DC holds before the program selects anything into it; a
// stock object, never deleted.
constexpr GdiHandle kStockBitmap = 0x50;
// What the simulated copy yields where no monitor is.
constexpr Rgb kOffMonitorColour = 0x7F00FF;

// Bytes of one row: 24-bit rows are padded to four bytes, 32-bit ones are.
std::uint64_t StrideOf(std::int64_t width, int bitCount) {
  // For example, a 32-bit row of width 100 takes 400 bytes; 24-bit rows go to RowStride64.
  return bitCount == 32 ? static_cast<std::uint64_t>(width) * 4 : RowStride64(width);
}

}  // namespace

struct SimScreen::GdiObject {
  // One of the Kind values; FindGdi matches on it, so a handle used as the wrong kind is treated
  // as unknown.
  int kind = 0;
  // Memory DC: the selected object.
  GdiHandle selected = kStockBitmap;
  // Bitmap: its pixels as the DIB section lays them out.
  int width = 0;
  int height = 0;  // as in the header: positive is bottom-up
  int bitCount = 0;
  std::vector<std::uint8_t> bits;
  // Bitmap: the memory DC it is selected into, or 0; DeleteObject refuses it while nonzero and
  // SelectObject refuses it for a second DC.
  GdiHandle selectedInto = 0;
};

SimScreen::SimScreen(int width, int height) {
  SetMonitors({MonitorInfo{{0, 0, width, height}, kDefaultDpi, true}});
}

void SimScreen::SetMonitors(std::vector<MonitorInfo> monitors) {
  monitors_ = std::move(monitors);
  // Bounds start from the first monitor and grow to the union; with no monitors everything stays
  // 0, so the virtual screen and buffer are empty and primary_ keeps its old value.
  int left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const MonitorInfo& monitor : monitors_) {
    const PixelRect& b = monitor.bounds;
    if (monitor.primary) primary_ = b;
    left = first ? b.x : std::min(left, b.x);
    top = first ? b.y : std::min(top, b.y);
    right = first ? b.x + b.w : std::max(right, b.x + b.w);
    bottom = first ? b.y + b.h : std::max(bottom, b.y + b.h);
    first = false;
  }
  // For example, a primary at 0,0 of 1920x1080 and a monitor at -1280,0 of 1280x1024 give a
  // virtual screen at -1280,0 of 3200x1080.
  virtual_ = PixelRect{left, top, right - left, bottom - top};
  // Every pixel, including any gap between monitors, is reset to black (0).
  screen_.assign(static_cast<std::size_t>(virtual_.w) * static_cast<std::size_t>(virtual_.h), 0);
}

bool SimScreen::OnAMonitor(int x, int y) const {
  return std::any_of(monitors_.begin(), monitors_.end(), [&](const MonitorInfo& monitor) {
    const PixelRect& b = monitor.bounds;
    return x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h;
  });
}

// Offsets by the virtual origin: with that origin at -1280,0, the point -1280,0 is index 0 and 0,0
// is index 1280.
std::size_t SimScreen::IndexOf(int x, int y) const {
  return static_cast<std::size_t>(y - virtual_.y) * static_cast<std::size_t>(virtual_.w) +
         static_cast<std::size_t>(x - virtual_.x);
}

SimScreen::~SimScreen() = default;

void SimScreen::SetPixel(int x, int y, Rgb colour) {
  if (!OnAMonitor(x, y)) throw std::out_of_range("no monitor shows this point");
  screen_.at(IndexOf(x, y)) = colour;
}

Rgb SimScreen::Pixel(int x, int y) const {
  // Points off every monitor read as black without touching the buffer, even inside the virtual
  // bounds.
  return OnAMonitor(x, y) ? screen_.at(IndexOf(x, y)) : 0;
}

Rgb SimScreen::PatternColour(int x, int y) {
  // Red is x's low byte, green y's, and blue a mix of both, so (1, 2) gives 0x010221.
  return (static_cast<Rgb>(x & 0xFF) << 16) | (static_cast<Rgb>(y & 0xFF) << 8) |
         static_cast<Rgb>((x * 7 + y * 13) & 0xFF);
}

void SimScreen::PaintTestPattern() {
  for (const MonitorInfo& monitor : monitors_) {
    const PixelRect& b = monitor.bounds;
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x) SetPixel(x, y, PatternColour(x, y));
  }
}

SimScreen::GdiObject* SimScreen::FindGdi(GdiHandle handle, int kind) {
  const auto found = gdiObjects_.find(handle);
  if (found == gdiObjects_.end() || found->second->kind != kind) return nullptr;
  return found->second.get();
}

GdiHandle SimScreen::GetDC(WindowHandle window) {
  gdiCalls_.push_back("GetDC");
  // The fault is counted before the window is checked; only window 0, the whole screen, gets a DC.
  if (Faults(GdiFault::GetDC) || window != 0) return 0;
  const GdiHandle handle = nextGdi_++;
  gdiObjects_[handle] = std::make_unique<GdiObject>();
  gdiObjects_[handle]->kind = kScreenDC;
  return handle;
}

int SimScreen::ReleaseDC(WindowHandle, GdiHandle dc) {
  gdiCalls_.push_back("ReleaseDC");
  // Only a screen DC can be released, returning 1; any other handle returns 0 and stays alive.
  if (!FindGdi(dc, kScreenDC)) return 0;
  gdiObjects_.erase(dc);
  return 1;
}

GdiHandle SimScreen::CreateCompatibleDC(GdiHandle) {
  gdiCalls_.push_back("CreateCompatibleDC");
  if (Faults(GdiFault::CreateCompatibleDC)) return 0;
  const GdiHandle handle = nextGdi_++;
  gdiObjects_[handle] = std::make_unique<GdiObject>();
  gdiObjects_[handle]->kind = kMemoryDC;
  return handle;
}

GdiHandle SimScreen::CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                      std::uint32_t usage, void** bits) {
  gdiCalls_.push_back("CreateDIBSection");
  // Clearing the out-pointer first means every failure below leaves the caller with null.
  if (bits) *bits = nullptr;
  // The system refuses a zero or negative width and a zero height, but a
  // negative height makes a top-down bitmap.
  if (Faults(GdiFault::CreateDIBSection) || !FindGdi(dc, kMemoryDC) || bits == nullptr ||
      usage != os::DibRgbColors || header.biSize != kInfoHeaderSize ||
      (header.biBitCount != 24 && header.biBitCount != 32) || header.biPlanes != 1 ||
      header.biWidth <= 0 || header.biHeight == 0) {
    return 0;
  }
  // A negative height gives a top-down bitmap with the same row count, so -600 gives 600 rows.
  const std::int64_t rows = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
  const auto stride = static_cast<std::int64_t>(StrideOf(header.biWidth, header.biBitCount));
  // Refuses more than 1 GiB of pixels: 32-bit, 16384 wide and 16384 rows is exactly 1 GiB and
  // passes, while 16385 rows fails.
  if (stride * rows > (std::int64_t{1} << 30)) return 0;  // out of memory
  auto object = std::make_unique<GdiObject>();
  object->kind = kBitmap;
  object->width = header.biWidth;
  object->height = header.biHeight;
  object->bitCount = header.biBitCount;
  object->bits.assign(static_cast<std::size_t>(stride * rows), 0);
  *bits = object->bits.data();
  const GdiHandle handle = nextGdi_++;
  gdiObjects_[handle] = std::move(object);
  return handle;
}

GdiHandle SimScreen::SelectObject(GdiHandle dc, GdiHandle object) {
  gdiCalls_.push_back("SelectObject");
  GdiObject* memoryDC = FindGdi(dc, kMemoryDC);
  if (Faults(GdiFault::SelectObject) || !memoryDC) return 0;
  GdiObject* bitmap = FindGdi(object, kBitmap);
  // Anything but the stock bitmap must be a live bitmap that is free or already in this same DC; a
  // DC handle is refused here.
  if (object != kStockBitmap && (!bitmap || (bitmap->selectedInto && bitmap->selectedInto != dc)))
    return 0;
  // The old selection is released before the new one is marked, so reselecting the same bitmap
  // leaves it marked for this DC.
  if (GdiObject* previous = FindGdi(memoryDC->selected, kBitmap)) previous->selectedInto = 0;
  if (bitmap) bitmap->selectedInto = dc;
  // Returns the previous selection, kStockBitmap on a fresh DC, so the caller can select it back
  // to free its bitmap.
  return std::exchange(memoryDC->selected, object);
}

bool SimScreen::BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source,
                       int sourceX, int sourceY, std::uint32_t rop) {
  gdiCalls_.push_back("BitBlt");
  GdiObject* memoryDC = FindGdi(destination, kMemoryDC);
  if (Faults(GdiFault::BitBlt) || !memoryDC || !FindGdi(source, kScreenDC) || rop != os::SrcCopy) {
    return false;
  }
  GdiObject* bitmap = FindGdi(memoryDC->selected, kBitmap);
  // Succeeds without drawing when only the stock bitmap is selected.
  if (!bitmap) return true;  // nothing to draw into but the stock bitmap
  const int rows = bitmap->height < 0 ? -bitmap->height : bitmap->height;
  const auto stride = static_cast<std::size_t>(StrideOf(bitmap->width, bitmap->bitCount));
  const std::size_t pixelBytes = static_cast<std::size_t>(bitmap->bitCount) / 8;
  // Rows and columns outside the bitmap are skipped, so a copy larger than the bitmap is clipped
  // instead of written out of range.
  for (int row = 0; row < height; ++row) {
    const int by = y + row;
    if (by < 0 || by >= rows) continue;
    // Bottom-up bitmaps store the top row last: with height 10, destination row 0 goes to stored
    // row 9.
    const std::size_t storedRow = static_cast<std::size_t>(bitmap->height > 0 ? rows - 1 - by : by);
    for (int column = 0; column < width; ++column) {
      const int bx = x + column;
      if (bx < 0 || bx >= bitmap->width) continue;
      const int sx = sourceX + column;
      const int sy = sourceY + row;
      // What a copy yields where no monitor is, the system does not say; the
      // stand-in yields a colour no picture should show there.
      const Rgb colour = OnAMonitor(sx, sy) ? Pixel(sx, sy) : kOffMonitorColour;
      std::uint8_t* pixel =
          &bitmap->bits[storedRow * stride + static_cast<std::size_t>(bx) * pixelBytes];
      // Bytes go blue, green, red, the DIB order; a 32-bit pixel's fourth byte is left as it was.
      pixel[0] = static_cast<std::uint8_t>(colour);
      pixel[1] = static_cast<std::uint8_t>(colour >> 8);
      pixel[2] = static_cast<std::uint8_t>(colour >> 16);
    }
  }
  return true;
}

bool SimScreen::DeleteObject(GdiHandle object) {
  gdiCalls_.push_back("DeleteObject");
  // Only bitmaps are deleted here; a DC handle returns false.
  GdiObject* bitmap = FindGdi(object, kBitmap);
  // A bitmap still selected into a DC cannot be deleted.
  if (!bitmap || bitmap->selectedInto) return false;
  gdiObjects_.erase(object);
  return true;
}

bool SimScreen::DeleteDC(GdiHandle dc) {
  gdiCalls_.push_back("DeleteDC");
  GdiObject* memoryDC = FindGdi(dc, kMemoryDC);
  if (!memoryDC) return false;
  // Deleting the DC clears its bitmap's mark, so a later DeleteObject on that bitmap succeeds.
  if (GdiObject* bitmap = FindGdi(memoryDC->selected, kBitmap)) bitmap->selectedInto = 0;
  gdiObjects_.erase(dc);
  return true;
}

}  // namespace morrowlin::sim
