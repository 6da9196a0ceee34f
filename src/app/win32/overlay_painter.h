// SPDX-License-Identifier: MIT
// Painting the overlay's scene (capture/overlay_session.h) over the frozen
// picture, in the window's client pixels (desktop pixels less the window's
// top-left): the picture is copied, then the portable renderer
// (capture/overlay/overlay_renderer.h) draws the rest over it through the
// drawing role.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "app/win32/back_buffer.h"
#include "capture/grab/frozen_screen.h"
#include "capture/overlay/overlay_repaint.h"
#include "capture/overlay/overlay_session.h"
#include "platform/diagnostics.h"
#include "platform/win32/gdiplus_drawing.h"

namespace morrowlin::win32 {

// The frozen picture at full strength and dimmed at each of the scene's two
// strengths, made once so that every repaint is a plain copy of pixels.
class DimmedPictures {
 public:
  // Starts the lightly dimmed copy, which the first frame shows, on a thread
  // of its own at once: it is made while the window is still being shown.
  explicit DimmedPictures(const FrozenScreen& frozen);
  // The pixels dimmed by `alpha` (255ths of black); the exact ones for 0.
  const std::uint8_t* Bits(int alpha);

 private:
  using Picture = std::vector<std::uint8_t>;

  // One dimmed copy made on a thread of its own, or on the caller's when no
  // thread can be had or the thread's attempt failed.
  class Job {
   public:
    Job(const FrozenScreen& frozen, int alpha);
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    // Waits for the thread: it never outlives the frozen screen.
    ~Job();
    // The copy, waited for.
    Picture Take();

   private:
    // Makes the copy; throws where memory runs out.
    void Dim();
    // Dim() on the thread, which must not throw.
    void Make() noexcept;

    const FrozenScreen& frozen_;
    int alpha_;
    Picture picture_;
    // Set by the thread before it ends; read only after it has ended.
    bool made_ = false;
    std::thread worker_;
  };

  const FrozenScreen& frozen_;
  std::optional<Job> lightlyDimmedSoon_;
  std::optional<Job> dimmedSoon_;
  std::optional<Picture> lightlyDimmed_;
  std::optional<Picture> dimmed_;
};

// Invalidates in `window`, whose client area starts at the desktop pixel
// `origin`, what `repaint` says.
void Invalidate(HWND window, const Repaint& repaint, Point origin);

class OverlayPainter {
 public:
  // The size label and the magnifier are written with `font`; GDI+ is
  // asked of `gdiplus` only when a mark is drawn. `font`, the session and
  // `log` must outlive the painter.
  OverlayPainter(const FrozenScreen* frozen, Point origin, HFONT font,
                 GdiplusDrawing::SessionSource gdiplus, Diagnostics& log);

  // Paints `area` (client pixels) of `scene` on `dc`, the device context
  // of `window`'s paint: the picture, then what the renderer draws over it.
  // With marks shown both go through a back buffer, which is copied to
  // `dc` at once; without one (no memory for it) the marks are drawn on
  // `dc` itself, all but the marker.
  void Paint(HWND window, HDC dc, const RECT& area, const OverlayScene& scene);

 private:
  void PaintPicture(HDC dc, const RECT& area, const OverlayScene& scene);
  void DrawPicture(HDC dc, const RECT& area, int alpha);
  RECT Client(const PixelRect& desktop) const;

  const FrozenScreen* frozen_;
  std::optional<DimmedPictures> dimmed_;
  BITMAPINFO info_{};
  Point origin_;
  HFONT font_;
  GdiplusDrawing::SessionSource gdiplus_;
  Diagnostics& log_;
  BackBuffer backBuffer_;
};

}  // namespace morrowlin::win32
