#include "capture/capture_region.h"

#include "capture/bitmap_file.h"
#include "capture/screen_copy.h"
#include "platform/gdi_guards.h"

namespace morrowlin {

std::optional<std::vector<std::uint8_t>> GrabScreenBitmap(Screen& screen, std::int32_t x,
                                                          std::int32_t y, std::int32_t w,
                                                          std::int32_t h) {
  // The bitmap creation refuses a zero or negative width and a zero height,
  // but takes a negative height as a top-down bitmap; neither is a region.
  if (!FitsOneBitmapFile(w, h)) return std::nullopt;

  // Acquired in this order so that leaving the scope releases in reverse:
  // selection undone, bitmap deleted, memory DC deleted, screen DC released.
  auto screenDC = AcquireWindowDC(screen, 0);
  if (!screenDC) return std::nullopt;
  auto memoryDC = CreateMemoryDC(screen, 0);
  if (!memoryDC) return std::nullopt;

  void* bits = nullptr;
  auto bitmap = OwnGdiObject(
      screen,
      screen.CreateDIBSection(memoryDC.get(), Make24BitInfoHeader(w, h), os::DibRgbColors, &bits));
  if (!bitmap || bits == nullptr) return std::nullopt;
  auto selection = SelectIntoDC(screen, memoryDC.get(), bitmap.get());
  if (!selection) return std::nullopt;

  if (!CopyScreenRegion(screen, screen.Monitors(), memoryDC.get(), screenDC.get(), {x, y, w, h},
                        bits, ImageSize(w, h))) {
    return std::nullopt;
  }

  // Appended rather than copied over a zero-filled buffer: a whole screen
  // is touched once, not twice.
  const auto headers = BitmapFileHeaders(w, h);
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> file;
  file.reserve(kBitmapHeadersSize + ImageSize(w, h));
  file.insert(file.end(), headers.begin(), headers.end());
  file.insert(file.end(), pixels, pixels + ImageSize(w, h));
  return file;
}

bool CaptureRegion(Screen& screen, Files& files, const std::string& path, std::int32_t x,
                   std::int32_t y, std::int32_t w, std::int32_t h) {
  const auto file = GrabScreenBitmap(screen, x, y, w, h);
  return file && files.WriteWholeFile(path, *file);
}

}  // namespace morrowlin
