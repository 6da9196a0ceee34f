// SPDX-License-Identifier: MIT
#include "capture/grab/screen_copy.h"

#include <cstdint>
#include <cstring>

#include "capture/grab/monitor_layout.h"
#include "core/bitmap_file.h"
#include "core/geometry.h"
#include "platform/os_types.h"

namespace morrowlin {

namespace {

constexpr int kBitsPerByte = 8;
constexpr std::uint16_t kScreenBitCount = 32;

// Paints the rectangle `part` of the bitmap black; `part` is in the
// bitmap's own coordinates (top-left 0, 0).
void Blacken(void* bits, const BitmapInfoHeader& header, const PixelRect& part) {
  const std::size_t pixelBytes = header.biBitCount / kBitsPerByte;
  const std::size_t stride = header.biBitCount == kScreenBitCount
                                 ? static_cast<std::size_t>(header.biWidth) * pixelBytes
                                 : RowStride(header.biWidth);
  const bool topDown = header.biHeight < 0;
  const std::int32_t rows = topDown ? -header.biHeight : header.biHeight;
  for (std::int32_t y = part.y; y < part.y + part.h; ++y) {
    const std::size_t stored = static_cast<std::size_t>(topDown ? y : rows - 1 - y);
    std::memset(static_cast<std::uint8_t*>(bits) + stored * stride +
                    static_cast<std::size_t>(part.x) * pixelBytes,
                0, static_cast<std::size_t>(part.w) * pixelBytes);
  }
}

}  // namespace

bool CopyScreenRegion(Screen& screen, const std::vector<MonitorInfo>& monitors, GdiHandle memoryDC,
                      GdiHandle screenDC, const PixelRect& region, void* bits,
                      const BitmapInfoHeader& header) {
  // One copy: one moment of the screen on every monitor, every pixel touched
  // once.
  return CopyScreenBand(screen, monitors, memoryDC, screenDC, region, 0, region.h, bits, header);
}

bool CopyScreenBand(Screen& screen, const std::vector<MonitorInfo>& monitors, GdiHandle memoryDC,
                    GdiHandle screenDC, const PixelRect& region, std::int32_t firstRow,
                    std::int32_t rows, void* bits, const BitmapInfoHeader& header) {
  if (!screen.BitBlt(memoryDC, 0, firstRow, region.w, rows, screenDC, region.x, region.y + firstRow,
                     os::SrcCopy)) {
    return false;
  }
  // What lies off every monitor (a gap between monitors of different sizes,
  // a monitor unplugged since the region was chosen) is black, whatever the
  // system copied from there.
  const PixelRect band{0, firstRow, region.w, rows};
  for (const PixelRect& hidden : HiddenParts(monitors, region)) {
    if (const auto part = Intersection(Relative(hidden, Point{region.x, region.y}), band)) {
      Blacken(bits, header, *part);
    }
  }
  return true;
}

}  // namespace morrowlin
