// SPDX-License-Identifier: MIT
#include "capture/grab/screen_dib.h"

#include <algorithm>
#include <utility>

#include "capture/grab/screen_copy.h"
#include "platform/gdi_guards.h"
#include "platform/os_types.h"

namespace morrowlin {

ScreenDib::ScreenDib(Screen& screen, GdiHandle bitmap, const std::uint8_t* bits)
    : screen_(&screen), bitmap_(bitmap), bits_(bits) {}

// Zeroing the source's handle leaves its destructor nothing to delete. `screen_` is only used when
// a handle is held, so it is copied as it is.
ScreenDib::ScreenDib(ScreenDib&& other) noexcept
    : screen_(other.screen_),
      bitmap_(std::exchange(other.bitmap_, 0)),
      bits_(std::exchange(other.bits_, nullptr)) {}

ScreenDib::~ScreenDib() {
  // The bitmap is deleted through the same `Screen` that created it.
  if (bitmap_ != 0) screen_->DeleteObject(bitmap_);
}

std::optional<ScreenDib> ScreenDib::Copy(Screen& screen, const BitmapInfoHeader& header,
                                         const PixelRect& region,
                                         const std::vector<MonitorInfo>& monitors) {
  // With one band as tall as the region, the loop below runs once: one block copy and no watcher.
  return Make(screen, header, region, monitors, region.h, nullptr);
}

std::optional<ScreenDib> ScreenDib::CopyInBands(Screen& screen, const BitmapInfoHeader& header,
                                                const PixelRect& region,
                                                const std::vector<MonitorInfo>& monitors,
                                                std::int32_t bandRows, BandWatcher& watcher) {
  // At least one row per band, so that `top` always advances and the loop ends.
  return Make(screen, header, region, monitors, std::max(bandRows, 1), &watcher);
}

std::optional<ScreenDib> ScreenDib::Make(Screen& screen, const BitmapInfoHeader& header,
                                         const PixelRect& region,
                                         const std::vector<MonitorInfo>& monitors,
                                         std::int32_t bandRows, BandWatcher* watcher) {
  // Released in reverse: selection undone, memory DC deleted, screen DC
  // released; the bitmap stays with its owner (or is deleted by it, after
  // its selection was undone, when the copy fails).
  auto screenDC = AcquireWindowDC(screen, 0);
  if (!screenDC) return std::nullopt;
  auto memoryDC = CreateMemoryDC(screen, 0);
  if (!memoryDC) return std::nullopt;
  void* bits = nullptr;
  const GdiHandle bitmap = screen.CreateDIBSection(memoryDC.get(), header, os::DibRgbColors, &bits);
  if (bitmap == 0) return std::nullopt;
  // Wrapped as soon as it exists, so every early return below deletes the bitmap through the
  // destructor, including the one for missing pixels.
  ScreenDib dib(screen, bitmap, static_cast<const std::uint8_t*>(bits));
  if (bits == nullptr) return std::nullopt;
  {
    // The selection lives in this inner block, so the bitmap is no longer selected into the memory
    // context when `dib` is returned.
    auto selection = SelectIntoDC(screen, memoryDC.get(), bitmap);
    if (!selection) return std::nullopt;
    if (watcher) watcher->Started(static_cast<const std::uint8_t*>(bits));
    // Example: 100 rows in bands of 40 are copied as rows 0 to 40, 40 to 80 and 80 to 100. The
    // watcher hears 40, 80 and then 100.
    for (std::int32_t top = 0; top < region.h; top += bandRows) {
      const std::int32_t rows = std::min(bandRows, region.h - top);
      if (!CopyScreenBand(screen, monitors, memoryDC.get(), screenDC.get(), region, top, rows, bits,
                          header)) {
        // The watcher is told while the pixels still exist; the return then destroys `dib` and
        // with it the bitmap.
        if (watcher) watcher->Failed();
        return std::nullopt;
      }
      if (watcher) watcher->RowsRead(top + rows);
    }
  }
  return dib;
}

}  // namespace morrowlin
