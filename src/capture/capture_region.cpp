#include "capture/capture_region.h"

#include <utility>

#include "capture/screen_copy.h"
#include "platform/gdi_guards.h"

namespace morrowlin {

ScreenGrab::ScreenGrab(Screen& screen, GdiHandle bitmap, const std::uint8_t* bits,
                       std::int32_t width, std::int32_t height)
    : screen_(&screen),
      bitmap_(bitmap),
      bits_(bits),
      width_(width),
      height_(height),
      headers_(BitmapFileHeaders(width, height)) {}

ScreenGrab::ScreenGrab(ScreenGrab&& other) noexcept
    : screen_(other.screen_),
      bitmap_(std::exchange(other.bitmap_, 0)),
      bits_(std::exchange(other.bits_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      headers_(other.headers_) {}

ScreenGrab::~ScreenGrab() {
  if (bitmap_ != 0) screen_->DeleteObject(bitmap_);
}

std::span<const std::uint8_t> ScreenGrab::Pixels() const {
  return {bits_, ImageSize(width_, height_)};
}

BitmapRows ScreenGrab::Rows() const { return {width_, height_, RowStride(width_), bits_}; }

std::optional<ScreenGrab> ScreenGrab::Take(Screen& screen, const PixelRect& region) {
  // The bitmap creation refuses a zero or negative width and a zero height,
  // but takes a negative height as a top-down bitmap; neither is a region.
  if (!FitsOneBitmapFile(region.w, region.h)) return std::nullopt;

  // Released in reverse: selection undone, memory DC deleted, screen DC
  // released; the bitmap stays with the grab (or is deleted by it, after its
  // selection was undone, when the copy fails).
  auto screenDC = AcquireWindowDC(screen, 0);
  if (!screenDC) return std::nullopt;
  auto memoryDC = CreateMemoryDC(screen, 0);
  if (!memoryDC) return std::nullopt;
  void* bits = nullptr;
  const GdiHandle bitmap = screen.CreateDIBSection(
      memoryDC.get(), Make24BitInfoHeader(region.w, region.h), os::DibRgbColors, &bits);
  if (bitmap == 0) return std::nullopt;
  ScreenGrab grab(screen, bitmap, static_cast<const std::uint8_t*>(bits), region.w, region.h);
  if (bits == nullptr) return std::nullopt;
  {
    auto selection = SelectIntoDC(screen, memoryDC.get(), bitmap);
    if (!selection || !CopyScreenRegion(screen, screen.Monitors(), memoryDC.get(), screenDC.get(),
                                        region, bits, ImageSize(region.w, region.h))) {
      return std::nullopt;
    }
  }
  return grab;
}

std::optional<std::vector<std::uint8_t>> GrabScreenBitmap(Screen& screen, std::int32_t x,
                                                          std::int32_t y, std::int32_t w,
                                                          std::int32_t h) {
  const auto grab = ScreenGrab::Take(screen, {x, y, w, h});
  if (!grab) return std::nullopt;
  // Appended rather than copied over a zero-filled buffer: a whole screen
  // is touched once, not twice.
  std::vector<std::uint8_t> file;
  file.reserve(grab->Headers().size() + grab->Pixels().size());
  file.insert(file.end(), grab->Headers().begin(), grab->Headers().end());
  file.insert(file.end(), grab->Pixels().begin(), grab->Pixels().end());
  return file;
}

bool WriteBitmapFile(Files& files, const std::string& path, const ScreenGrab& grab) {
  const std::span<const std::uint8_t> parts[] = {grab.Headers(), grab.Pixels()};
  return files.WriteWholeFileInParts(path, parts);
}

bool CaptureRegion(Screen& screen, Files& files, const std::string& path, std::int32_t x,
                   std::int32_t y, std::int32_t w, std::int32_t h) {
  const auto grab = ScreenGrab::Take(screen, {x, y, w, h});
  return grab && WriteBitmapFile(files, path, *grab);
}

}  // namespace morrowlin
