#include "capture/frozen_screen.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "capture/bitmap_file.h"
#include "capture/monitor_layout.h"
#include "capture/screen_copy.h"
#include "platform/gdi_guards.h"

namespace morrowlin {

namespace {

// A top-down 32-bit bitmap: rows in screen order, no padding.
BitmapInfoHeader Make32BitTopDownHeader(std::int32_t width, std::int32_t height) {
  BitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biBitCount = FrozenScreen::kBytesPerPixel * 8;
  return header;
}

}  // namespace

FrozenScreen::FrozenScreen(Screen& screen, GdiHandle bitmap, const std::uint8_t* bits,
                           const PixelRect& area, std::vector<MonitorInfo> monitors)
    : screen_(&screen), bitmap_(bitmap), bits_(bits), area_(area), monitors_(std::move(monitors)) {}

FrozenScreen::FrozenScreen(FrozenScreen&& other) noexcept
    : screen_(other.screen_),
      bitmap_(std::exchange(other.bitmap_, 0)),
      bits_(std::exchange(other.bits_, nullptr)),
      area_(other.area_),
      monitors_(std::move(other.monitors_)) {}

FrozenScreen::~FrozenScreen() {
  if (bitmap_ != 0) screen_->DeleteObject(bitmap_);
}

std::optional<FrozenScreen> FrozenScreen::Grab(Screen& screen) {
  const PixelRect area = screen.VirtualScreen();
  std::vector<MonitorInfo> monitors = screen.Monitors();
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  const std::size_t bytes =
      static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * kBytesPerPixel;

  // Released in reverse: selection undone, memory DC deleted, screen DC
  // released; the bitmap stays with the frozen screen (or is deleted by it,
  // after its selection was undone, when the copy fails).
  auto screenDC = AcquireWindowDC(screen, 0);
  if (!screenDC) return std::nullopt;
  auto memoryDC = CreateMemoryDC(screen, 0);
  if (!memoryDC) return std::nullopt;
  void* bits = nullptr;
  const GdiHandle bitmap = screen.CreateDIBSection(
      memoryDC.get(), Make32BitTopDownHeader(area.w, area.h), os::DibRgbColors, &bits);
  if (bitmap == 0) return std::nullopt;
  FrozenScreen frozen(screen, bitmap, static_cast<const std::uint8_t*>(bits), area,
                      std::move(monitors));
  if (bits == nullptr) return std::nullopt;
  {
    auto selection = SelectIntoDC(screen, memoryDC.get(), bitmap);
    if (!selection || !CopyScreenRegion(screen, frozen.monitors_, memoryDC.get(), screenDC.get(),
                                        area, bits, bytes)) {
      return std::nullopt;
    }
  }
  return frozen;
}

std::optional<std::vector<std::uint8_t>> FrozenScreen::CropToBitmapFile(
    const PixelRect& region) const {
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;
  std::vector<std::uint8_t> file(kBitmapHeadersSize + ImageSize(region.w, region.h), 0);
  const auto headers = BitmapFileHeaders(region.w, region.h);
  std::copy(headers.begin(), headers.end(), file.begin());

  const auto part = Intersection(area_, region);
  if (!part || bits_ == nullptr) return file;
  const std::size_t sourceStride = static_cast<std::size_t>(area_.w) * kBytesPerPixel;
  const std::size_t targetStride = RowStride(region.w);
  // Only the selection is converted from the screen's 32 bits to the file's
  // 24, row by row; the file stores its bottom row first.
  for (std::int32_t y = part->y; y < part->y + part->h; ++y) {
    const std::uint8_t* source = bits_ + static_cast<std::size_t>(y - area_.y) * sourceStride +
                                 static_cast<std::size_t>(part->x - area_.x) * kBytesPerPixel;
    std::uint8_t* target = file.data() + kBitmapHeadersSize +
                           static_cast<std::size_t>(region.h - 1 - (y - region.y)) * targetStride +
                           static_cast<std::size_t>(part->x - region.x) * 3;
    for (std::int32_t x = 0; x < part->w; ++x, source += kBytesPerPixel, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
  return file;
}

}  // namespace morrowlin
