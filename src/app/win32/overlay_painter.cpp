// SPDX-License-Identifier: MIT
#include "app/win32/overlay_painter.h"

#include <algorithm>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "capture/overlay/overlay_renderer.h"
#include "core/bitmap_file.h"
#include "core/dimming.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

void DimInto(const std::uint8_t* from, std::vector<std::uint8_t>& to, std::size_t size, int alpha) {
  to.resize(size);
  Dim(from, to.data(), size, alpha);
}

// Clips `back` to what the paint on `paint` shows: the update region,
// which for a moved outline is a few thin strips of a large rectangle, so
// that the buffer is filled no more than the window itself would be.
void ClipToUpdate(HWND window, HDC paint, HDC back) {
  SelectClipRgn(back, nullptr);
  const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  // The system region is in screen coordinates.
  if (!region || GetRandomRgn(paint, region.get(), SYSRGN) != 1) return;
  POINT client{0, 0};
  if (!ClientToScreen(window, &client)) return;
  OffsetRgn(region.get(), -client.x, -client.y);
  SelectClipRgn(back, region.get());
}

// Whether `scene` shows anything drawn on the picture's own pixels: a mark,
// the text being typed, or a mark's handles.
bool ShowsMarks(const OverlayScene& scene) {
  return !scene.marks.empty() || scene.textBox || !scene.markHandles.empty();
}

}  // namespace

void Invalidate(HWND window, const Repaint& repaint, Point origin) {
  if (repaint.everything) {
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  for (const PixelRect& area : repaint.areas) {
    const RECT client{area.x - origin.x, area.y - origin.y, area.x - origin.x + area.w,
                      area.y - origin.y + area.h};
    InvalidateRect(window, &client, FALSE);
  }
}

DimmedPictures::DimmedPictures() {
  try {
    worker_ = std::thread([this] { MakeAll(); });
  } catch (const std::system_error&) {
    // No thread to be had: each made when first asked for.
  }
}

void DimmedPictures::Dim(const FrozenScreen& frozen) {
  const PixelRect area = frozen.Area();
  const std::size_t bytes = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) *
                            FrozenScreen::kBytesPerPixel;
  std::unique_ptr<std::uint8_t[]> light;
  try {
    // Not filled: its pages are taken by whoever dims them.
    if (bytes > 0) light.reset(new std::uint8_t[bytes]);
  } catch (const std::bad_alloc&) {
    // Made as the strong copy is, where a failure is reported.
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    light_ = std::move(light);
    bytes_ = bytes;
    lightBands_ = (bytes + kLightBandBytes - 1) / kLightBandBytes;
    frozen_ = &frozen;
  }
  changed_.notify_all();
}

void DimmedPictures::DimLightBands() {
  for (std::size_t band = nextLightBand_.fetch_add(1); band < lightBands_;
       band = nextLightBand_.fetch_add(1)) {
    const std::size_t from = band * kLightBandBytes;
    morrowlin::Dim(frozen_->Bits() + from, light_.get() + from,
                   std::min(kLightBandBytes, bytes_ - from), kLightlyDimmedAlpha);
    if (lightBandsDone_.fetch_add(1) + 1 == lightBands_) {
      made_[kLight] = true;
      Finish(kLight);
    }
  }
}

DimmedPictures::~DimmedPictures() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void DimmedPictures::Shown() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    shown_ = true;
  }
  changed_.notify_all();
}

void DimmedPictures::Make(Strength strength) {
  DimInto(frozen_->Bits(), pictures_[strength], bytes_,
          strength == kLight ? kLightlyDimmedAlpha : kDimmedAlpha);
  made_[strength] = true;
}

void DimmedPictures::Finish(Strength strength) {
  const std::lock_guard<std::mutex> lock(mutex_);
  finished_[strength].store(true, std::memory_order_release);
  changed_.notify_all();
}

void DimmedPictures::MakeAll() noexcept {
  for (const Strength strength : {kLight, kStrong}) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this, strength] {
        return stopping_ || (frozen_ && (strength == kLight || shown_));
      });
      if (stopping_) return;
    }
    if (strength == kLight && light_) {
      DimLightBands();
      continue;
    }
    try {
      Make(strength);
    } catch (const std::bad_alloc&) {
      // Tried again on the caller's thread, where a failure is reported.
      pictures_[strength].clear();
    }
    Finish(strength);
  }
}

const std::uint8_t* DimmedPictures::Bits(int alpha) {
  if (alpha <= 0) return frozen_->Bits();
  const Strength strength = alpha == kLightlyDimmedAlpha ? kLight : kStrong;
  if (!taken_[strength]) {
    // The light copy's bands left are dimmed here too, rather than waited for.
    if (strength == kLight && light_ && !finished_[kLight].load(std::memory_order_acquire)) {
      DimLightBands();
    }
    if (worker_.joinable() && !finished_[strength].load(std::memory_order_acquire)) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (strength == kStrong && !shown_) {
        // Asked for before the first frame was shown: made now.
        shown_ = true;
        changed_.notify_all();
      }
      changed_.wait(lock, [this, strength] { return finished_[strength].load(); });
    }
    if (!made_[strength]) Make(strength);
    taken_[strength] = true;
  }
  if (strength == kLight && light_ && made_[kLight]) return light_.get();
  return pictures_[strength].data();
}

OverlayPainter::OverlayPainter(const FrozenScreen* frozen, DimmedPictures* dimmed, Point origin,
                               HFONT font, GdiplusDrawing::SessionSource gdiplus, Diagnostics& log)
    : frozen_(frozen),
      dimmed_(dimmed),
      origin_(origin),
      font_(font),
      gdiplus_(std::move(gdiplus)),
      log_(log) {
  if (frozen_) {
    info_ = ToBitmapInfo(Make32BitTopDownInfoHeader(frozen_->Area().w, frozen_->Area().h));
  }
}

RECT OverlayPainter::Client(const PixelRect& r) const {
  return RECT{r.x - origin_.x, r.y - origin_.y, r.x - origin_.x + r.w, r.y - origin_.y + r.h};
}

void OverlayPainter::DrawPicture(HDC dc, const RECT& area, int alpha) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  if (!frozen_) {
    PatBlt(dc, area.left, area.top, width, height, BLACKNESS);
    return;
  }
  // A top-down picture's source rectangle is given by its lower-left
  // corner, counted from the bottom row.
  const int rows = frozen_->Area().h;
  SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                    area.left, rows - area.bottom, 0, static_cast<UINT>(rows), dimmed_->Bits(alpha),
                    &info_, DIB_RGB_COLORS);
}

void OverlayPainter::Paint(HWND window, HDC dc, const RECT& area, const OverlayScene& scene) {
  // The marks are drawn in a back buffer: the marker multiplies the
  // picture's own pixels, and the window sees no mark half drawn. Without
  // them everything goes straight to the window, so that the first frame
  // of a large screen is copied once only.
  const HDC back = ShowsMarks(scene) ? backBuffer_.Get(window) : nullptr;
  const HDC target = back ? back : dc;
  if (back) ClipToUpdate(window, dc, back);
  PaintPicture(target, area, scene);
  // Made before the rest: the marker multiplies and the mosaic reads the
  // picture, which must be there.
  GdiFlush();
  {
    const PixelRect painted{area.left + origin_.x, area.top + origin_.y, area.right - area.left,
                            area.bottom - area.top};
    const PixelView frozen{frozen_ ? frozen_->Area() : PixelRect{},
                           frozen_ ? frozen_->Bits() : nullptr};
    GdiplusDrawing drawing(gdiplus_, target, log_, font_);
    DrawOverlayScene(drawing, scene, frozen, painted, origin_);
  }
  if (!back) return;
  GdiFlush();
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, back, area.left,
         area.top, SRCCOPY);
  SelectClipRgn(back, nullptr);
}

void OverlayPainter::PaintPicture(HDC dc, const RECT& area, const OverlayScene& scene) {
  // Dimmed everywhere but the clear part, which is shown exact; each pixel
  // is painted once, and the dimmed copy is made only once some of it shows.
  RECT exact{0, 0, 0, 0};
  if (scene.dimming.clear) {
    const RECT clear = Client(*scene.dimming.clear);
    IntersectRect(&exact, &clear, &area);
  }
  if (IsRectEmpty(&exact)) {
    DrawPicture(dc, area, scene.dimming.alpha);
  } else {
    DrawPicture(dc, exact, 0);
    const int alpha = scene.dimming.alpha;
    DrawPicture(dc, RECT{area.left, area.top, area.right, exact.top}, alpha);
    DrawPicture(dc, RECT{area.left, exact.bottom, area.right, area.bottom}, alpha);
    DrawPicture(dc, RECT{area.left, exact.top, exact.left, exact.bottom}, alpha);
    DrawPicture(dc, RECT{exact.right, exact.top, area.right, exact.bottom}, alpha);
  }
}

}  // namespace morrowlin::win32
